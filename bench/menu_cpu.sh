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
. bench/lib/display.sh
use_reference

# Runs a command alone, measures it, stops it; prints its CPU as a percentage of one core.
measure() {
  "$@" >"$scratch/out.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "$1 stopped early:" >&2; cat "$scratch/out.log" >&2; exit 1; }
  window_geometry >"$scratch/geometry"
  cpu_percent_over "$pid" "$span"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

mkdir -p "$scratch/save" "$scratch/home"
game=$(measure build/release/tarnwick --save-dir "$scratch/save" play --verbose --window "$size")
renderer=$(grep -o 'shown through the [^,]*, vsync o[nf]*' "$scratch/out.log" | head -1 || true)
game_geometry=$(cat "$scratch/geometry")
# The reference writes its settings into HOME; a scratch one keeps it on its defaults.
ref=$(HOME="$scratch/home" measure "$reference")
ref_geometry=$(cat "$scratch/geometry")
echo "menu-window: $size asked, $game_geometry on screen (${renderer:-renderer not logged})"
echo "reference-window: $ref_geometry on screen (its own default)"
echo "menu-load: $(load_now) (1, 5, 15 min)"
echo "menu-cpu-percent: $game %"
echo "reference-cpu-percent: $ref %"
awk -v g="$game" -v r="$ref" 'BEGIN { if (r > 0) printf "menu-cpu-ratio: %.2f\n", g / r }'
