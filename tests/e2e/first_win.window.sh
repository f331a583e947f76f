#!/usr/bin/env bash
# The whole loop in a real window with a fresh save folder: the main menu, Play, the level select,
# Fire level 1, a won match, the guide's word on it, the win panel, Continue into level 2.
#
# A scripted person clicks the menus and the panels; the autoplay bot plays the match (no script
# plays a breakout match well). Every touch and frame of that session is recorded; the recorded
# session is then replayed in a second run, again from a fresh save folder, which must end with
# the same saved progress: level 1 scored, level 2 open.
#
# Set TW_E2E_SHOTS to a folder to keep a screenshot of each screen on the way.
set -u
bin="$1"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  tail -n 30 "$tmp/a.log" "$tmp/b.log" 2>/dev/null
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs a display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
shots="${TW_E2E_SHOTS:-}"
[ -n "$shots" ] && mkdir -p "$shots"

win=
shot() {
  [ -n "$shots" ] || return 0
  import -window "$win" "$shots/$1.png" 2>/dev/null || true
}
# until SECONDS PATTERN LOG: waits for a line in the log.
until_line() {
  for _ in $(seq $(($1 * 10))); do
    grep -q "$2" "$3" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited while waiting for '$2'"
    sleep 0.1
  done
  fail "no '$2' after $1 s"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
quit() {
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not quit"
  wait "$pid"
  local rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "the game exited $rc"
}
# The progress of the Fire biome in a save file: "score of level 1, score of level 2".
fire_scores() {
  tail -n 1 "$1" | grep -o '"Fire":{"score":{[^}]*}' | sed -E 's/.*"1":([0-9]+).*"2":([0-9]+).*/\1 \2/'
}

# ---- The session, played by a person at the menus and the bot in the match.
"$bin" play --verbose --save-dir "$tmp/a" --window 540x960 --record-session "$tmp/session" --autoplay >"$tmp/a.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"

# Window points are half the screens' 1080 x 1920 layout units.
# A button works once its screen is in and the switch to it is over.
until_line 20 "screen MainMenu shown" "$tmp/a.log"
shot main-menu
click 270 527                                   # Play
until_line 20 "screen LevelSelect shown" "$tmp/a.log"
sleep 0.5                                       # the rows come in one by one
shot level-select
click 422 528                                   # the Play button of Fire level 1
until_line 30 "Match started: Fire level 1" "$tmp/a.log"
sleep 2
shot match
until_line 300 "Match won: level 1 of Fire" "$tmp/a.log"
sleep 1.5
shot guide
# Through the guide's word on the countdown rule: a tap shows it whole, the next closes it. (The
# bot's double taps already read the start-of-level hints through.)
closed=$(grep -c "guide: the layer is closed" "$tmp/a.log")
for _ in $(seq 40); do
  [ "$(grep -c "guide: the layer is closed" "$tmp/a.log")" -gt "$closed" ] && break
  click 270 300
  sleep 0.6
done
[ "$(grep -c "guide: the layer is closed" "$tmp/a.log")" -gt "$closed" ] || fail "the guide's word on the win did not close"
sleep 1.5
click 270 300                                   # a tap shows the counters' end at once
sleep 1.5
shot win-panel
click 270 588                                   # Continue
until_line 30 "Match started: Fire level 2" "$tmp/a.log"
sleep 1.5
shot next-level
quit
[ -s "$tmp/session" ] || fail "no session was recorded"
recorded=$(fire_scores "$tmp/a/playerData.json")
set -- $recorded
[ "${1:-0}" -gt 0 ] || fail "level 1 has no score after the win: '$recorded'"
[ "${2:-x}" = "0" ] || fail "level 2 is not open: '$recorded'"
# Everything the game stored is named on the privacy page it ships.
for f in "$tmp/a"/*; do
  grep -qF "$(basename "$f")" "$(dirname "$bin")/data/privacy.html" || fail "the privacy page does not name $(basename "$f")"
done

# ---- The recorded session again, from a fresh save folder: the same progress.
"$bin" play --verbose --save-dir "$tmp/b" --window 540x960 --replay-session "$tmp/session" >"$tmp/b.log" 2>&1 &
pid=$!
until_line 20 "session: replaying" "$tmp/b.log"
until_line 400 "session: replay finished" "$tmp/b.log"
grep -q "Match won: level 1 of Fire" "$tmp/b.log" || fail "the replayed match was not won"
grep -q "Match started: Fire level 2" "$tmp/b.log" || fail "the replay did not continue into level 2"
quit
replayed=$(fire_scores "$tmp/b/playerData.json")
[ "$replayed" = "$recorded" ] || fail "the replay saved '$replayed', the session '$recorded'"
echo "ok: Fire level 1 scored ${1}, level 2 open, replayed the same"
