#!/usr/bin/env bash
# `tarnwick play` under a real display: the window opens at 540x960 and draws the first screen;
# resized wide it letterboxes (black bars left and right, the picture in the middle); it quits
# cleanly when asked to.
set -u
bin="$1"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "needs a display"

# The X11 stack keeps allocations to the end of the process (see the window test program).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$bin" play --window 540x960 >"$tmp/out.txt" 2>&1 &
pid=$!

wid=
for _ in $(seq 100); do
  wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared: $(cat "$tmp/out.txt")"

# pixel X Y: the colour at window point (X, Y) as "R G B", read from the screen (a GL window's
# own contents are not readable under Xvfb, the screen's are).
pixel() {
  local pos ox oy
  pos=$(xdotool getwindowgeometry "$wid" | awk '/Position/ {print $2}')
  ox=${pos%,*}; oy=${pos#*,}
  import -window root -crop "1x1+$((ox + $1))+$((oy + $2))" -depth 8 txt:- 2>/dev/null | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
geometry() { xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}'; }
[ "$(geometry)" = "540x960" ] || fail "window is $(geometry), wanted 540x960"
# The first screen fades in from under the cover; a loaded machine (sanitizers, parallel jobs)
# can take a few seconds, so wait for it rather than guess.
centre="0 0 0"
for _ in $(seq 100); do
  centre=$(pixel 270 480)
  [ "$centre" != "0 0 0" ] && break
  sleep 0.1
done
[ "$centre" != "0 0 0" ] || fail "the window shows nothing"

# Keep the whole window on the screen, where its pixels can be read.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 960 960
for _ in $(seq 50); do [ "$(geometry)" = "960x960" ] && break; sleep 0.1; done
[ "$(geometry)" = "960x960" ] || fail "window did not resize: $(geometry)"
# The view is 540 wide in the middle: bars from x 0 to 209 and 750 to 959. Wait for the first
# frame drawn at the new size.
for _ in $(seq 100); do
  [ "$(pixel 20 480)" = "0 0 0" ] && [ "$(pixel 940 480)" = "0 0 0" ] && [ "$(pixel 480 480)" != "0 0 0" ] && break
  sleep 0.1
done
[ "$(pixel 20 480)" = "0 0 0" ] || fail "no black bar on the left: $(pixel 20 480)"
[ "$(pixel 940 480)" = "0 0 0" ] || fail "no black bar on the right: $(pixel 940 480)"
[ "$(pixel 480 480)" != "0 0 0" ] || fail "the letterboxed view shows nothing"

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then fail "play did not quit on SIGTERM"; fi
wait "$pid"; rc=$?
pid=
[ "$rc" -eq 0 ] || fail "play exited $rc: $(cat "$tmp/out.txt")"
echo "ok"
