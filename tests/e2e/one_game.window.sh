#!/usr/bin/env bash
# One game per save folder, in real windows: while a game that has just won a level runs, a second
# `tarnwick play` on its folder says so and exits 1 without touching the save, and `profile show`
# still runs beside it; the first game's win is all there after it quits (it pays on the way out);
# a game killed outright leaves the folder free for the next one, which still finds the progress.
#
# Fire level 1 is one block over the paddle here (a copy of the data folder), so the bot's first
# launch wins it.
set -u
bin="$1"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  tail -n 20 "$tmp"/*.log 2>/dev/null
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs a display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cp -r "$(dirname "$bin")/data" "$tmp/data"
python3 - "$tmp/data/gameData.json" <<'EOF' || fail "could not make the one-block level"
import json, sys
path = sys.argv[1]
with open(path) as f:
    d = json.load(f)
first = next(l for l in d["allLevelData"] if l["biomeType"] == 0 and l["levelId"] == 1)
block = dict(first["hexData"][0])
block.update(health=1, cellLocation={"x": 0, "y": 4, "z": 0})
first["hexData"] = [block]
with open(path, "w") as f:
    json.dump(d, f)
EOF
save="$tmp/save"
# Started in the background: the subshell becomes the game, so $! is the game's own process.
game() { exec "$bin" play --save-dir "$save" --data-dir "$tmp/data" --window 540x960 "$@"; }
# The scores of Fire levels 1 and 2 in the save, "-" for a level not open: "S1 S2".
fire_scores() {
  tail -n 1 "$save/playerData.json" 2>/dev/null | python3 -c '
import json, sys
try:
    s = json.loads(sys.stdin.read())["levels"]["Fire"]["score"]
except Exception:
    s = {}
print(s.get("1", "-"), s.get("2", "-"))'
}
won() { [[ $(fire_scores) =~ ^[1-9][0-9]*\ 0$ ]]; }
window_of() { xdotool search --pid "$1" --name '^Tarnwick$' 2>/dev/null | head -1; }
wait_window() {
  for _ in $(seq 200); do
    [ -n "$(window_of "$1")" ] && return 0
    kill -0 "$1" 2>/dev/null || fail "game $1 exited before its window appeared"
    sleep 0.1
  done
  fail "no window for game $1"
}
quit() {
  kill -TERM "$1"
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "game $1 did not quit"
  wait "$1"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "game $1 exited $rc"
}

# ---- The first game wins Fire level 1; the guide's word on the win keeps it there.
game --verbose --level Fire:1 --autoplay >"$tmp/first.log" 2>&1 &
first=$!
pids+=("$first")
wait_window "$first"
for _ in $(seq 900); do
  grep -q "Match won: level 1 of Fire" "$tmp/first.log" && break
  kill -0 "$first" 2>/dev/null || fail "the first game exited"
  sleep 0.1
done
grep -q "Match won: level 1 of Fire" "$tmp/first.log" || fail "the first game did not win"
cp "$save/playerData.json" "$tmp/before.json"

# ---- A second game on the folder is turned away at once, before it opens anything.
timeout 30 "$bin" play --save-dir "$save" --data-dir "$tmp/data" --window 540x960 >"$tmp/second.log" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "the second game exited $rc, wanted 1"
grep -q "is in use by another Tarnwick (process $first)" "$tmp/second.log" || fail "the second game did not say why: $(cat "$tmp/second.log")"
cmp -s "$save/playerData.json" "$tmp/before.json" || fail "the second game touched the save"
kill -0 "$first" 2>/dev/null || fail "the first game went away"

# ---- The tool that only reads runs beside the game.
"$bin" profile show --save-dir "$save" >"$tmp/show.txt" 2>"$tmp/show.log" || fail "profile show beside the game exited $?"
grep -qF "$(tail -n 1 "$tmp/before.json")" "$tmp/show.txt" || fail "profile show does not print the saved profile"

# ---- The first game quits, paying the win on its way out: it is all there.
quit "$first"
won || fail "the first game's win is not saved: '$(fire_scores)'"

# ---- A game killed outright does not lock the folder; the next one plays on the same progress.
game >"$tmp/killed.log" 2>&1 &
killed=$!
pids+=("$killed")
wait_window "$killed"
kill -9 "$killed"
wait "$killed" 2>/dev/null
game >"$tmp/next.log" 2>&1 &
next=$!
pids+=("$next")
wait_window "$next"
quit "$next"
won || fail "the win is lost after a killed game and the next one: '$(fire_scores)'"
echo "ok: a second game was turned away, the win of the first kept through a kill"
