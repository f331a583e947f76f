#!/usr/bin/env bash
# `tarnwick play --level Fire:1` in a real window: a scripted player reads through the guide's
# hints, drags the paddle and double-clicks to launch, again whenever a ball waits, and blocks
# break. Set TW_MATCH_SHOT to a file name to keep a screenshot of the match in progress.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  tail -n 30 "$dir/log" >&2 || true
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display"

"$bin" play --verbose --level Fire:1 --save-dir "$dir/save" --window 540x960 >"$dir/log" 2>&1 &
pid=$!

win=
for _ in $(seq 100); do
  win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && grep -q "Match started: Fire level 1" "$dir/log" && break
  kill -0 "$pid" 2>/dev/null || fail "the game exited early"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
# Fire level 1 as tools/levels draws it.
blocks=39
grep -q "Match started: Fire level 1, $blocks blocks, 3 lives" "$dir/log" || fail "the match did not start"
# The cover lifts and the guide explains the basics and the biome (a new player's first match):
# a tap shows a line whole, the next goes on.
sleep 1.5

# World (x, y) to the 540 x 960 window: 960 / 22.28 pixels per unit, origin in the middle.
px() { awk -v x="$1" 'BEGIN { printf "%d", 270 + x * 960 / 22.28 }'; }
py() { awk -v y="$1" 'BEGIN { printf "%d", 480 - y * 960 / 22.28 }'; }

for _ in $(seq 8); do
  xdotool mousemove --window "$win" 270 300 click 1
  sleep 0.45
done
sleep 0.5

# Drag the paddle a little to the right and back under the field's middle.
xdotool mousemove --window "$win" "$(px 0)" "$(py -6)" mousedown 1
for x in 0.5 1 1.5 2 1.5 1 0.5 0.2; do
  xdotool mousemove --window "$win" "$(px $x)" "$(py -6)"
  sleep 0.04
done
xdotool mouseup 1
sleep 0.3
grep -q "touch began" "$dir/log" || fail "the drag was not seen"

# Double-click to launch; again every few seconds in case a ball was lost and waits again.
for round in 1 2 3 4 5; do
  xdotool click --repeat 2 --delay 90 1
  sleep 2.5
  if [ "$round" = 2 ] && [ -n "${TW_MATCH_SHOT:-}" ]; then import -window "$win" "$TW_MATCH_SHOT" || true; fi
done
grep -q "doubletapped" "$dir/log" || fail "no double tap"

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pid=
line=$(grep -o "Match closed: [0-9]* of $blocks blocks destroyed" "$dir/log" | tail -n 1)
[ -n "$line" ] || fail "the match did not report when closed"
destroyed=$(echo "$line" | awk '{ print $3 }')
[ "$destroyed" -ge 1 ] || fail "no block broke ($line)"
echo "ok: $line"
