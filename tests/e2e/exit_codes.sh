#!/usr/bin/env bash
# Every command against the hostile files and bad arguments a player, a level designer or a crash
# can produce: each says what is wrong in a line and exits 2 for a bad argument, 1 for a file that
# cannot be used (0 where the game rightly carries on); none crashes or hangs.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$(cd "$(dirname "$bin")" && pwd)/data"

# A data folder like the shipped one, with one file replaced: DATA NAME then how to make it.
datadir() {
  local dir="$tmp/data-$1" name="$2"; shift 2
  mkdir -p "$dir"
  for f in "$data"/*; do [ "$(basename "$f")" = "$name" ] || ln -s "$f" "$dir/"; done
  "$@" "$dir/$name"
  echo "$dir"
}
text() { printf '%s' "$content" >"$1"; }
fifo() { mkfifo "$1"; }
zero() { ln -s /dev/zero "$1"; }
folder() { mkdir "$1"; }
none() { :; }

# The shipped level file with Fire level 1's first block given a health that overflows the damage rule.
python3 - "$data/gameData.json" "$tmp/refused.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["allLevelData"][0]["hexData"][0]["health"] = -2147483648
json.dump(d, open(sys.argv[2], "w"))
PY
content='{"allLevelData": [{"levelId": 1e400}]}'; huge=$(datadir huge gameData.json text)
content="{\"allLevelData\": $(printf '[%.0s' $(seq 100000))}"; deep=$(datadir deep gameData.json text)
fifodir=$(datadir fifo gameData.json fifo)
zerodir=$(datadir zero gameData.json zero)
missing=$(datadir missing gameData.json none)
refused=$(datadir refused gameData.json cp "$tmp/refused.json")
content='{"skills": [{"Row": 1e400}]}'; skills=$(datadir skills skills.json text)

mkdir -p "$tmp/save-deep" "$tmp/save-fifo"
printf '{"coins": %s' "$(printf '[%.0s' $(seq 100000))" >"$tmp/save-deep/playerData.json"
mkfifo "$tmp/save-fifo/playerData.json"
printf 'tarnwick-session 1\nseed x\n' >"$tmp/broken-session.txt"
mkfifo "$tmp/session-fifo"
mkfifo "$tmp/levels-fifo"
printf '{"allLevelData": [{"hexData": [{"points": 1%s}]}]}' "$(printf '0%.0s' $(seq 1000))" >"$tmp/digits.json"

# expect CODE TEXT -- args...: runs the binary (no display, a minute at most), checks code and message.
expect() {
  local code="$1" text="$2"; shift 3
  o=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$bin" "$@" 2>&1 </dev/null); rc=$?
  [ "$rc" -ne 124 ] || fail "$* hung"
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, wanted $code: $(head -c 600 <<<"$o")"
  grep -qF -- "$text" <<<"$o" || fail "$* did not say '$text': $(head -c 600 <<<"$o")"
}
s="--save-dir $tmp/save"

# Bad arguments.
expect 2 "--save-dir needs a folder" -- profile show --save-dir ""
expect 2 "--data-dir needs a folder" -- validate --data-dir ""
expect 2 "--seconds must be between 0 and 3600" -- screenshot --screen Demo --out "$tmp/x.png" --seconds NaN
expect 2 "--seconds must be between 0 and 3600" -- screenshot --screen Demo --out "$tmp/x.png" --seconds -1
expect 2 "--max-seconds must be above 0" -- sim --biome Fire --level 1 --max-seconds nan
expect 2 "Fire has no level 11" -- sim --biome Fire --level 11
expect 2 "Fire has no level 11" -- play --level Fire:11 $s
expect 2 "Fire has no level 11" -- screenshot --screen Game --level Fire:11 --out "$tmp/x.png"
expect 2 "does not exist" -- replay "$tmp/none.txt" --headless
expect 2 "cannot read" -- validate "$tmp/none.json"

# Level files that cannot be used: the place is named, nothing hangs.
expect 1 "line 1, column 31: the number 1e400 is too large" -- sim --biome Fire --level 1 --data-dir "$huge"
expect 1 "nested deeper than 64 levels" -- sim --biome Fire --level 1 --data-dir "$deep"
expect 1 "is not a regular file" -- sim --biome Fire --level 1 --data-dir "$fifodir"
expect 1 "is not a regular file" -- sim --biome Fire --level 1 --data-dir "$zerodir"
expect 1 "does not exist" -- sim --biome Fire --level 1 --data-dir "$missing"
expect 1 "nested deeper than 64 levels" -- play --level Fire:1 --data-dir "$deep" $s
expect 1 "is not a regular file" -- screenshot --screen Game --level Fire:1 --out "$tmp/x.png" --data-dir "$fifodir"
expect 1 "is not a regular file" -- validate "$tmp/levels-fifo"
expect 1 "is not a regular file" -- validate /dev/zero
expect 1 "line 1, column 43: the number 100000000000000000000000... is too large" -- validate "$tmp/digits.json"
# A level the rules refuse is not played; the others are.
expect 1 "Fire level 1 breaks the level rules and is not played: Fire level 1 (allLevelData[0]), block 0" -- sim --biome Fire --level 1 --data-dir "$refused"
expect 1 "health -2147483648 is below 1" -- play --level Fire:1 --data-dir "$refused" $s
expect 0 '"result"' -- sim --biome Fire --level 2 --max-seconds 2 --data-dir "$refused"
# A broken skills file leaves the game without skills, not without a game.
expect 0 "Skills: $skills/skills.json is broken, no skills loaded: not valid JSON: line 1, column 21" -- profile show --data-dir "$skills" --save-dir "$tmp/save-skills"
expect 0 '"result"' -- sim --biome Fire --level 1 --max-seconds 2 --data-dir "$skills"

# Sessions that cannot be used.
expect 1 "line 2: the seed is not a whole number" -- replay "$tmp/broken-session.txt" --headless
expect 1 "is not a regular file" -- replay "$tmp/session-fifo" --headless
expect 1 "is not a regular file" -- replay /dev/zero --headless

# Saves the game cannot use: kept aside, said in a line; the game would start a new profile.
expect 1 "nested deeper than 64 levels; it is kept at $tmp/save-deep/playerData.json.corrupt-" -- profile show --save-dir "$tmp/save-deep"
expect 1 "is not a regular file; it is kept at $tmp/save-fifo/playerData.json.unreadable-" -- profile show --save-dir "$tmp/save-fifo"
grep -q "could not create" <<<"$o" && fail "profile show still says it could not create the save file"
[ -p "$tmp/save-fifo"/playerData.json.unreadable-* ] || fail "the unusable save was not moved aside"

expect 1 "the save file $tmp/save-deep/playerData.json cannot be read as a profile: line 1, column 74: nested deeper" -- sim --biome Fire --level 1 --loadout profile --save-dir "$tmp/save-deep"
mkfifo "$tmp/save-fifo/playerData.json"
expect 1 "the save file $tmp/save-fifo/playerData.json is not a regular file" -- sim --biome Fire --level 1 --loadout profile --save-dir "$tmp/save-fifo"

# No display: one line, exit 1, instead of a window nobody sees.
expect 1 "cannot open the game window: no display" -- play $s
echo "ok"
