#!/usr/bin/env bash
# `tarnwick play --record` in a real window, then `tarnwick replay --headless` of the file: a
# scripted player drags and double-clicks through part of a match, the window is closed, and the
# replay prints the very same result line as the live run (all but wallSeconds).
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
  tail -n 20 "$dir/err" >&2 || true
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$bin" play --level Fire:2 --record "$dir/session.txt" --save-dir "$dir/save" --window 540x960 >"$dir/out" 2>"$dir/err" &
pid=$!
win=
for _ in $(seq 100); do
  win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game exited early"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
sleep 1

px() { awk -v x="$1" 'BEGIN { printf "%d", 270 + x * 960 / 22.28 }'; }
py() { awk -v y="$1" 'BEGIN { printf "%d", 480 - y * 960 / 22.28 }'; }
xdotool mousemove --window "$win" "$(px 0)" "$(py -6)" mousedown 1
for x in 0.5 1 1.5 1 0.5 0; do
  xdotool mousemove --window "$win" "$(px $x)" "$(py -6)"
  sleep 0.04
done
xdotool mouseup 1
for round in 1 2 3; do
  xdotool click --repeat 2 --delay 90 1
  xdotool mousemove --window "$win" "$(px -1)" "$(py -6)" mousedown 1 mousemove --window "$win" "$(px 1)" "$(py -6)" mouseup 1
  sleep 1.2
done

kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail "play --record exited $?"
pid=
[ -s "$dir/session.txt" ] || fail "no session file"
live=$(grep '^{' "$dir/out" | tail -n 1)
[ -n "$live" ] || fail "no result line from the live run"
echo "$live" | grep -q '"ballHits":[1-9]' || fail "the scripted player hit nothing: $live"

SDL_VIDEODRIVER=dummy "$bin" replay "$dir/session.txt" --headless >"$dir/replay" 2>"$dir/err" || fail "replay failed"
replayed=$(grep '^{' "$dir/replay" | tail -n 1)
strip() { sed -E 's/,"wallSeconds":[^}]*//'; }
[ "$(echo "$live" | strip)" = "$(echo "$replayed" | strip)" ] || fail "replay differs:
live   $live
replay $replayed"
echo "ok: $(echo "$replayed" | strip)"
