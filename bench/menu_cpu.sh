#!/usr/bin/env bash
# CPU of the game resting on its main menu against LBreakout2 resting on its title screen, each
# alone under one private Xvfb of 1080 x 1920: 3 s to settle, then utime + stime from
# /proc/PID/stat over 15 s. Prints menu-cpu-percent and reference-cpu-percent (100 = one core).
# Usage: bench/menu_cpu.sh [WxH]   (the game's window size, default 1080x1920)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1080x1920}
settle=3
span=15

if ! command -v lbreakout2 >/dev/null && [ ! -x /usr/games/lbreakout2 ]; then
  echo "installing lbreakout2 (the reference program)"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y lbreakout2; else sudo apt-get install -y lbreakout2; fi
fi
reference=$(command -v lbreakout2 || echo /usr/games/lbreakout2)
[ -x build/release/tarnwick ] || { cmake --preset release >/dev/null && cmake --build --preset release; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
n=$((90 + RANDOM % 100))
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
export SDL_AUDIODRIVER=dummy
# A real window under that display, whatever the caller set (scripts/bench runs the rest headless).
export SDL_VIDEODRIVER=x11
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
# CPU ticks (user + system) of a process; the command name may hold spaces, so fields count
# from the closing parenthesis.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Runs a command alone, measures it, stops it; prints its CPU as a percentage of one core.
measure() {
  "$@" >"$scratch/out.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "$1 stopped early:" >&2; cat "$scratch/out.log" >&2; exit 1; }
  local a b
  # The top-level window's size, for the report.
  xwininfo -root -tree 2>/dev/null | grep -m1 -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' >"$scratch/geometry" || true
  a=$(cpu_ticks "$pid")
  sleep "$span"
  b=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$span" 'BEGIN { printf "%.1f", (b - a) * 100 / (t * s) }'
}

mkdir -p "$scratch/save" "$scratch/home"
game=$(measure build/release/tarnwick --save-dir "$scratch/save" play --window "$size")
renderer=$(grep -o 'with the [a-z0-9_]* renderer[^"]*' "$scratch/out.log" | head -1 || true)
game_geometry=$(cat "$scratch/geometry")
# The reference writes its settings into HOME; a scratch one keeps it on its defaults.
ref=$(HOME="$scratch/home" measure "$reference")
ref_geometry=$(cat "$scratch/geometry")
echo "menu-window: $size asked, $game_geometry on screen (${renderer:-renderer not logged})"
echo "reference-window: $ref_geometry on screen (its own default)"
echo "menu-cpu-percent: $game %"
echo "reference-cpu-percent: $ref %"
awk -v g="$game" -v r="$ref" 'BEGIN { if (r > 0) printf "menu-cpu-ratio: %.2f\n", g / r }'
