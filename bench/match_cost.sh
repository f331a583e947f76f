#!/usr/bin/env bash
# The cost of a match beside LBreakout2's, each program alone under one private Xvfb of
# 1080 x 1920: the game in an autoplay match (Fire level 5) in its window, LBreakout2 in play in
# its own 640 x 480 window with its ball kept in play by a small tracker (XTest). 3 s to settle,
# then CPU (utime + stime from /proc/PID/stat) over 15 s, and the peak RSS (VmHWM); in rounds
# (MATCH_COST_ROUNDS, default 3), the median of the rounds' ratios reported.
# Prints match-cpu-cores, match-rss-mb, match-cpu-ratio and match-rss-ratio, and the CPU of the
# pause menu over that match (pause-cpu-percent, 100 = one core).
#
# Then a whole session (bench/lib/session.sh: menus, a won level, the next one, the skill tree) is
# recorded and replayed in a window from a fresh save folder with --frame-stats: session-rss-mb is
# the replay's peak RSS, frame-p99-ms and frame-max-ms its frames' work times.
# Usage: bench/match_cost.sh [WxH]   (the game's window size, default 540x960)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-540x960}
settle=3
span=15
. bench/lib/display.sh
use_reference
. bench/lib/session.sh
need_package /usr/include/X11/extensions/XTest.h libxtst-dev
c++ -O2 -std=c++20 -o "$scratch/tracker" bench/match_cost_tracker.cpp -lXtst -lX11

# run_alone LOG COMMAND...: starts it in the background; sets `pid`.
run_alone() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
}
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
alive_or_fail() {  # alive_or_fail PID LOG
  kill -0 "$1" 2>/dev/null || { echo "match_cost: a program stopped early:" >&2; tail -n 20 "$2" >&2; exit 1; }
}
# measure PID LOG: after the settle, its window, the load, its CPU over the span and its peak RSS
# (m_geometry, m_load, m_cpu, m_rss).
measure() {
  sleep "$settle"
  alive_or_fail "$1" "$2"
  m_geometry=$(window_geometry)
  m_load=$(load_now)
  m_cpu=$(cpu_percent_over "$1" "$span")
  alive_or_fail "$1" "$2"
  m_rss=$(peak_rss_mb "$1")
}
larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > a ? b : a) }'; }

# One round: the game, then the reference, each alone. Machine noise (other jobs, the caches a
# program finds after each frame's rest) moves both programs' CPU by a fifth or more between
# runs; several rounds, each pairing the two runs made next to each other, give a ratio that
# noise moves little: its median is reported, with every round's figures.
rounds=${MATCH_COST_ROUNDS:-3}
game_cpus=() ref_cpus=() ratios=()
game_rss=0 ref_rss=0 pause_cpu=
for round in $(seq "$rounds"); do
  rm -rf "$scratch/save" "$scratch/home"
  mkdir -p "$scratch/save" "$scratch/home"
  # ---- The game: straight into the match, the bot playing.
  run_alone "$scratch/game.log" build/release/tarnwick --save-dir "$scratch/save" play --verbose --window "$size" --level Fire:5 --autoplay
  game_pid=$pid
  measure "$game_pid" "$scratch/game.log"
  game_geometry=$m_geometry game_cpu=$m_cpu game_rss=$(larger "$game_rss" "$m_rss")
  [ "$round" = 1 ] && game_load=$m_load
  # The pause menu over the still match (its button is at the top right of the window), once.
  game_win=$(xdotool search --name '^Tarnwick$' 2>/dev/null | head -1 || true)
  if [ "$round" = 1 ] && [ -n "$game_win" ]; then
    read -r gw gh < <(xdotool getwindowgeometry "$game_win" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
    xdotool mousemove --window "$game_win" $((gw * 505 / 540)) $((gh * 25 / 960)) click 1
    sleep 2
    pause_cpu=$(cpu_percent_over "$game_pid" 10)
  fi
  stop "$game_pid"
  renderer=$(grep -o 'shown through the [^,]*, vsync o[nf]*' "$scratch/game.log" | head -1 || true)

  # ---- The reference: its menu to a game of the original set, then play. It writes its settings
  # into HOME; a scratch one keeps it on its defaults.
  HOME="$scratch/home" run_alone "$scratch/ref.log" "$reference"
  ref_pid=$pid
  ref_win=
  for _ in $(seq 100); do
    ref_win=$(xdotool search --name '^LBreakout2$' 2>/dev/null | head -1 || true)
    [ -n "$ref_win" ] && break
    sleep 0.1
  done
  [ -n "$ref_win" ] || { echo "match_cost: no LBreakout2 window" >&2; exit 1; }
  sleep 1.5
  xdotool mousemove --window "$ref_win" 180 270 click 1   # Local Game
  sleep 1
  xdotool mousemove --window "$ref_win" 180 279 click 1   # Start Original Set
  sleep 1
  xdotool mousemove --window "$ref_win" 320 300
  "$scratch/tracker" "$ref_win" $((settle + span + 2)) >"$scratch/tracker.log" 2>&1 &
  tracker_pid=$!
  started_pids+=("$tracker_pid")
  measure "$ref_pid" "$scratch/ref.log"
  ref_geometry=$m_geometry ref_cpu=$m_cpu ref_rss=$(larger "$ref_rss" "$m_rss")
  [ "$round" = 1 ] && ref_load=$m_load
  wait "$tracker_pid" 2>/dev/null || true
  stop "$ref_pid"
  game_cpus+=("$game_cpu")
  ref_cpus+=("$ref_cpu")
  ratios+=("$(awk -v g="$game_cpu" -v r="$ref_cpu" 'BEGIN { print (r > 0 ? g / r : 0) }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
game_cpu=$(median "${game_cpus[@]}")
ref_cpu=$(median "${ref_cpus[@]}")
ratio=$(median "${ratios[@]}")
round_figures=$(for i in "${!ratios[@]}"; do
  awk -v g="${game_cpus[$i]}" -v r="${ref_cpus[$i]}" -v q="${ratios[$i]}" 'BEGIN { printf "%.3f/%.3f=%.2f ", g / 100, r / 100, q }'
done)

# ---- The whole session, recorded, then replayed from a fresh save folder.
mkdir -p "$scratch/rec" "$scratch/replay"
record_session build/release/tarnwick "$scratch/rec" "$scratch/session" "$scratch/rec.log"
run_alone "$scratch/replay.log" build/release/tarnwick --save-dir "$scratch/replay" play --verbose --window 540x960 \
  --replay-session "$scratch/session" --frame-stats "$scratch/frames"
replay_pid=$pid
for _ in $(seq 600); do
  grep -q "session: replay finished" "$scratch/replay.log" && break
  alive_or_fail "$replay_pid" "$scratch/replay.log"
  sleep 0.5
done
grep -q "Match won: level 1 of Fire" "$scratch/replay.log" || { echo "match_cost: the replayed match was not won" >&2; exit 1; }
session_load=$(load_now)
session_rss=$(peak_rss_mb "$replay_pid")
stop "$replay_pid"
read -r frames p99 worst < <(awk '!/^#/ { print $1 }' "$scratch/frames" | sort -n |
  awk '{ t[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%d %.2f %.2f\n", NR, t[i], t[NR] }')

echo "match-window: $size asked, $game_geometry on screen (${renderer:-renderer not logged})"
echo "reference-window: $ref_geometry on screen, in play ($(cat "$scratch/tracker.log"))"
echo "match-load: $game_load, reference-load: $ref_load (1, 5, 15 min)"
echo "match-cpu-cores: $(awk -v c="$game_cpu" 'BEGIN { printf "%.3f", c / 100 }') cores"
echo "reference-cpu-cores: $(awk -v c="$ref_cpu" 'BEGIN { printf "%.3f", c / 100 }') cores"
echo "match-rss-mb: $game_rss MB"
echo "pause-cpu-percent: ${pause_cpu:-not measured} %"
echo "reference-rss-mb: $ref_rss MB"
echo "match-cpu-rounds: ${round_figures% } (cores ours/reference=ratio)"
awk -v q="$ratio" 'BEGIN { printf "match-cpu-ratio: %.2f x\n", q }'
awk -v g="$game_rss" -v r="$ref_rss" 'BEGIN { if (r > 0) printf "match-rss-ratio: %.2f x\n", g / r }'
echo "session-load: $session_load (1, 5, 15 min), $frames frames replayed"
echo "session-rss-mb: $session_rss MB"
echo "frame-p99-ms: $p99 ms"
echo "frame-max-ms: $worst ms"
