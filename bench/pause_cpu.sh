#!/usr/bin/env bash
# The game alone under a private Xvfb of 1080 x 1920, quick enough to run after every change:
# an autoplay match (Fire level 5), then the pause menu over it. 3 s to settle, then CPU (utime +
# stime from /proc/PID/stat) of the match over SPAN s and of the pause menu over SPAN s.
# Prints match-alone-cpu-cores and pause-alone-cpu-percent (100 = one core), with the load.
# Usage: bench/pause_cpu.sh [WxH] [SPAN]   (the game's window size, default 540x960; SPAN 10)
# TARNWICK=BINARY measures another build (a before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-540x960}
span=${2:-10}
settle=3
. bench/lib/display.sh

mkdir -p "$scratch/save"
"${TARNWICK:-build/release/tarnwick}" --save-dir "$scratch/save" play --verbose --window "$size" --level Fire:5 --autoplay \
  >"$scratch/game.log" 2>&1 &
pid=$!
started_pids+=("$pid")
alive() { kill -0 "$pid" 2>/dev/null || { echo "pause_cpu: the game stopped early:" >&2; tail -n 20 "$scratch/game.log" >&2; exit 1; }; }
sleep "$settle"
alive
match_load=$(load_now)
match_cpu=$(cpu_percent_over "$pid" "$span")
alive
win=$(xdotool search --name '^Tarnwick$' 2>/dev/null | head -1 || true)
[ -n "$win" ] || { echo "pause_cpu: no window" >&2; exit 1; }
# The pause button sits at the top right of the window.
read -r gw gh < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
xdotool mousemove --window "$win" $((gw * 505 / 540)) $((gh * 25 / 960)) click 1
sleep 2
alive
pause_load=$(load_now)
pause_cpu=$(cpu_percent_over "$pid" "$span")
alive
grep -q "Match paused" "$scratch/game.log" || { echo "pause_cpu: the click did not pause the match" >&2; exit 1; }
echo "match-alone-load: $match_load, pause-alone-load: $pause_load (1, 5, 15 min)"
echo "match-alone-cpu-cores: $(awk -v c="$match_cpu" 'BEGIN { printf "%.3f", c / 100 }') cores"
echo "pause-alone-cpu-percent: $pause_cpu %"
