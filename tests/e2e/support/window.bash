# Shared by the window tests that drive the real game: sourced after `bin` is set. Gives a
# scratch folder ($dir, removed at the end with the game if it still runs), fail, and helpers
# for the game's window. The X11 stack keeps allocations to the end of the process (see the
# window test program), so leak checking is off for the game here.
set -euo pipefail
dir=$(mktemp -d)
pid=
win=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# fail MESSAGE: says it, with the end of $log when one is set, and stops the test.
fail() {
  echo "FAIL: $*" >&2
  [ -n "${log:-}" ] && [ -e "$log" ] && tail -n 20 "$log" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# wait_window: waits for the window of the game started as $pid; sets win.
wait_window() {
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited early"
    sleep 0.1
  done
  fail "no window"
}
# quit: asks the game to quit, as closing the window does, and checks that it exits cleanly.
quit() {
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  local rc=0
  wait "$pid" || rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "the game exited $rc"
}
# pixel X Y: "R G B" of the screen there (a GL window's own pixels are not readable under Xvfb,
# the screen's are).
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
