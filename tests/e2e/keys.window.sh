#!/usr/bin/env bash
# The game with a keyboard and a mouse wheel, in a real window, and a quiet terminal.
#  1. A normal session (no --verbose): Escape does nothing on the main menu and is Back elsewhere,
#     closing the open licences first; the wheel scrolls the licences down and back up to the
#     same picture; a click on a side card, the arrows and the wheel step the biome row. The
#     game writes nothing on the terminal; what it did is read from its log file.
#  2. A match driven by keys only, recorded with --record: Space goes through the guide's lines,
#     the arrows steer, Space launches, Escape pauses and resumes, blocks break, and
#     `replay --headless` plays the keys again to the same result line.
bin=$1
source "$(dirname "$0")/support/window.bash"

# count PATTERN: lines of the game's log that hold it.
count() { grep -c -- "$1" "$log" 2>/dev/null || true; }
# until_count N PATTERN [SECONDS]: waits until the log holds the pattern N times.
until_count() {
  for _ in $(seq $((${3:-20} * 10))); do
    [ "$(count "$2")" -ge "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited while waiting for '$2'"
    sleep 0.1
  done
  fail "'$2' is in the log $(count "$2") times, not $1"
}
# Window points are half the screens' 1080 x 1920 layout units.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
key() { xdotool key --window "$win" "$1"; }
# wheel X Y BUTTON TIMES: turns the wheel over a point (4 away from the player, 5 towards).
wheel() {
  xdotool mousemove --window "$win" "$1" "$2"
  for _ in $(seq "$4"); do xdotool click "$3"; sleep 0.05; done
}
# picture X Y W H: a checksum of what the window shows there.
picture() { import -window root -crop "${3}x${4}+${1}+${2}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# ---- 1. The menus.
log="$dir/a/tarnwick.log"
"$bin" play --save-dir "$dir/a" --window 540x960 >"$dir/terminal" 2>&1 &
pid=$!
wait_window
xdotool windowmove "$win" 0 0
until_count 1 "screen MainMenu shown"
sleep 0.5
key Escape
sleep 1
[ "$(count "screen .* shown")" -eq 1 ] || fail "Escape on the main menu went somewhere"

click 270 630                                   # Settings
until_count 1 "screen Settings shown"
sleep 0.5
click 270 525                                   # Licences
sleep 1
top=$(picture 60 150 420 600)
wheel 270 500 5 5
sleep 0.5
down=$(picture 60 150 420 600)
[ "$down" != "$top" ] || fail "the wheel did not scroll the licences"
wheel 270 500 4 5
sleep 0.5
[ "$(picture 60 150 420 600)" = "$top" ] || fail "the wheel did not scroll the licences back to their start"
key Escape                                      # closes the licences, stays on Settings
sleep 1
[ "$(picture 60 150 420 600)" != "$top" ] || fail "Escape did not close the licences"
[ "$(count "screen MainMenu shown")" -eq 1 ] || fail "Escape left the settings with the licences open"
key Escape
until_count 2 "screen MainMenu shown"

sleep 0.5
click 270 525                                   # Play
until_count 1 "screen LevelSelect shown"
sleep 1
click 510 300                                   # the card to the right of the middle one
until_count 1 "biome: Earth"
sleep 0.8
key Left
until_count 2 "biome: Fire"
sleep 0.8
wheel 270 300 5 1
until_count 2 "biome: Earth"
sleep 0.8
key Escape
until_count 3 "screen MainMenu shown"
quit
[ ! -s "$dir/terminal" ] || fail "play wrote on the terminal: $(head -n 5 "$dir/terminal")"

# ---- 2. A match by keys only, recorded and replayed.
log="$dir/b/tarnwick.log"
"$bin" play --level Fire:1 --record "$dir/match.txt" --save-dir "$dir/b" --window 540x960 >"$dir/out" 2>"$dir/err" &
pid=$!
wait_window
xdotool windowmove "$win" 0 0
until_count 1 "Match started: Fire level 1"
# A new player's first match: the guide explains it first; Space takes her through her lines.
for _ in $(seq 30); do
  [ "$(count "guide: the layer is closed")" -ge 1 ] && break
  sleep 0.5
  key space
done
until_count 1 "guide: the layer is closed"
sleep 0.5
xdotool keydown --window "$win" Right
sleep 0.25
xdotool keyup --window "$win" Right keydown --window "$win" Left
sleep 0.25
xdotool keyup --window "$win" Left
for round in 1 2 3 4; do
  key space
  sleep 2.5
  if [ "$round" = 2 ]; then
    key Escape
    until_count 1 "Match paused"
    sleep 0.5
    key Escape
    until_count 1 "Match resumed"
  fi
done
quit
live=$(grep '^{' "$dir/out" | tail -n 1)
[ -n "$live" ] || fail "no result line from the match: $(cat "$dir/err")"
broken=$(echo "$live" | grep -o '"blocksDestroyed":[0-9]*' | cut -d: -f2)
[ "${broken:-0}" -ge 1 ] || fail "no block broke in the match played with keys: $live"
grep -q '^keydown [0-9]* [0-9.e-]* Space$' "$dir/match.txt" || fail "the recording holds no Space"

SDL_VIDEODRIVER=dummy "$bin" replay "$dir/match.txt" --headless >"$dir/replay" 2>"$dir/err" || fail "replay failed: $(cat "$dir/err")"
replayed=$(grep '^{' "$dir/replay" | tail -n 1)
strip() { sed -E 's/,"wallSeconds":[^}]*//'; }
[ "$(echo "$live" | strip)" = "$(echo "$replayed" | strip)" ] || fail "the replay differs:
live   $live
replay $replayed"
echo "ok: $broken blocks broken by keys; $(echo "$replayed" | strip)"
