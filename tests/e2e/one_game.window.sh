#!/usr/bin/env bash
# One game per save folder, in real windows: while a game that has just won a level runs, a second
# `tarnwick play` on its folder says so and exits 1 without touching the save or the first one's
# log, and `profile show` still runs beside it; the first game's win is all there after it quits
# (it pays on the way out); a game killed outright leaves the folder free for the next one, which
# still finds the progress.
#
# Fire level 1 is one block over the paddle here (a copy of the data folder), so the bot's first
# launch wins it.
bin=$1
source "$(dirname "$0")/support/window.bash"

cp -r "$(dirname "$bin")/data" "$dir/data"
python3 - "$dir/data/gameData.json" <<'EOF' || fail "could not make the one-block level"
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
save="$dir/save"
log="$save/tarnwick.log"
# Started in the background: the subshell becomes the game, so $! is the game's own process.
game() { exec "$bin" play --save-dir "$save" --data-dir "$dir/data" --window 540x960 "$@"; }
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
# no_window PID: waits until the window of a game that went is gone too.
no_window() {
  for _ in $(seq 50); do
    [ -z "$(xdotool search --all --pid "$1" --name '^Tarnwick$' 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  fail "a window stays after its game went"
}

# ---- The first game wins Fire level 1; the guide's word on the win keeps it there.
game --level Fire:1 --autoplay >"$dir/first.out" 2>&1 &
pid=$!
first=$pid
wait_window
for _ in $(seq 900); do
  grep -qs "Match won: level 1 of Fire" "$log" && break
  kill -0 "$pid" 2>/dev/null || fail "the first game exited"
  sleep 0.1
done
grep -qs "Match won: level 1 of Fire" "$log" || fail "the first game did not win"
cp "$save/playerData.json" "$dir/before.json"

# ---- A second game on the folder is turned away at once, before it opens anything.
rc=0
timeout 30 "$bin" play --save-dir "$save" --data-dir "$dir/data" --window 540x960 >"$dir/second.out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "the second game exited $rc, wanted 1: $(cat "$dir/second.out")"
grep -q "is in use by another Tarnwick (process $first)" "$dir/second.out" || fail "the second game did not say why: $(cat "$dir/second.out")"
cmp -s "$save/playerData.json" "$dir/before.json" || fail "the second game touched the save"
[ ! -e "$save/tarnwick.1.log" ] || fail "the second game turned over the first one's log"
kill -0 "$pid" 2>/dev/null || fail "the first game went away"

# ---- The tool that only reads runs beside the game.
"$bin" profile show --save-dir "$save" >"$dir/show.txt" 2>"$dir/show.err" || fail "profile show beside the game failed"
grep -qF "$(tail -n 1 "$dir/before.json")" "$dir/show.txt" || fail "profile show does not print the saved profile"

# ---- The first game quits, paying the win on its way out: it is all there.
quit
won || fail "the first game's win is not saved: '$(fire_scores)'"
no_window "$first"

# ---- A game killed outright does not lock the folder; the next one plays on the same progress.
game >"$dir/killed.out" 2>&1 &
pid=$!
wait_window
killed=$pid
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
no_window "$killed"
game >"$dir/next.out" 2>&1 &
pid=$!
wait_window
quit
won || fail "the win is lost after a killed game and the next one: '$(fire_scores)'"
echo "ok: a second game was turned away, the win of the first kept through a kill"
