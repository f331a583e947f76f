#!/usr/bin/env bash
# `tarnwick sim` from the outside: one JSON line per run with the fields in order, --runs playing
# seeds S, S+1, ..., the same seed printing the same line, and bad input refused with exit 2.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin" sim --biome Earth --level -1 --seed 5 --runs 2 --max-seconds 30 >"$dir/a" 2>"$dir/err" || fail "sim exited $?: $(cat "$dir/err")"
[ "$(wc -l <"$dir/a")" -eq 2 ] || fail "two runs, two lines: $(cat "$dir/a")"
keys=$(head -n 1 "$dir/a" | grep -o '"[a-zA-Z]*":' | tr -d '":' | tr '\n' ' ')
want="biome level seed loadout result score time lives ballHits blocksDestroyed destructibleHexes essence Fire Earth Water Growth Poison Shadow coins gameSeconds frames skillsFired wallSeconds "
[ "$keys" = "$want" ] || fail "fields: $keys"
sed -n 1p "$dir/a" | grep -q '"seed":5,' || fail "first run is seed 5"
sed -n 2p "$dir/a" | grep -q '"seed":6,' || fail "second run is seed 6"
"$bin" sim --biome Earth --level -1 --seed 6 --max-seconds 30 >"$dir/b" || fail "single run failed"
strip() { sed -E 's/,"wallSeconds":[^}]*//'; }
[ "$(sed -n 2p "$dir/a" | strip)" = "$(strip <"$dir/b")" ] || fail "same seed, different line"

# --check adds the broken invariants, none in a match played as it should.
"$bin" sim --biome Earth --level -1 --seed 6 --max-seconds 30 --check >"$dir/checked" || fail "checked run failed"
[ "$(strip <"$dir/checked")" = "$(strip <"$dir/b" | sed 's/}$/,"violations":[]}/')" ] || fail "checked line: $(cat "$dir/checked")"

"$bin" sim --biome Fire --level 2 --loadout "FireBallSpeedUp1, WaterExtraLife1" --max-seconds 5 >"$dir/c" || fail "loadout run failed"
grep -q '"loadout":\["FireBallSpeedUp1","WaterExtraLife1"\]' "$dir/c" || fail "loadout not echoed: $(cat "$dir/c")"
grep -q '"lives":4' "$dir/c" || fail "the extra life is in play: $(cat "$dir/c")"

# The human-like bot plays the same line for the same seed too.
"$bin" sim --biome Fire --level 2 --bot human --seed 3 --max-seconds 20 >"$dir/h1" || fail "human bot run failed"
"$bin" sim --biome Fire --level 2 --bot HUMAN --seed 3 --max-seconds 20 >"$dir/h2" || fail "human bot run failed"
[ "$(strip <"$dir/h1")" = "$(strip <"$dir/h2")" ] || fail "human bot: same seed, different line"

# --loadout profile plays what the save folder's active skill set has switched on (a second active
# skill in a hand-edited file is switched off, as the game does).
mkdir -p "$dir/save"
printf '{"paddles":{"0":{"skillAvailable":[46,53,44],"runeIds":[46,53,44]},"3":{"runeIds":[1]}},"activePaddle":0}' >"$dir/save/playerData.json"
"$bin" sim --biome Fire --level 2 --loadout profile --save-dir "$dir/save" --max-seconds 5 >"$dir/d" 2>"$dir/err" || fail "profile loadout run failed: $(cat "$dir/err")"
grep -q '"loadout":\["WaterExtraLife1","WaterControlBall"\]' "$dir/d" || fail "profile loadout: $(cat "$dir/d")"
grep -q '"lives":4' "$dir/d" || fail "the saved extra life is in play: $(cat "$dir/d")"

expect2() {
  local what=$1; shift
  "$bin" "$@" >"$dir/out" 2>"$dir/err"
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$what: exit $rc, wanted 2"
  [ -s "$dir/err" ] || fail "$what: no message"
  [ ! -s "$dir/out" ] || fail "$what: printed a result"
}
# Four blocks left in two corners put the blocks' middle over the empty centre: the bot leaned
# every bounce towards it and sent the fast ball straight up and down past them all until the
# match timed out (soak, Shadow's generated level).
"$bin" sim --biome Shadow --level -1 --loadout FireBallSpeedUp2,FireBallSpeedUp1,FireExplosionUp --seed 71359081 --max-seconds 300 >"$dir/split" ||
  fail "the split-blocks match failed"
grep -q '"result":"won"' "$dir/split" || fail "the bot never reached the blocks left in two corners: $(cat "$dir/split")"

expect2 "unknown biome" sim --biome Lava --level 1
expect2 "unknown level" sim --biome Fire --level 11
expect2 "unknown skill" sim --biome Fire --level 1 --loadout FireBallSpeedUp9
expect2 "unknown bot" sim --biome Fire --level 1 --bot nobody
expect2 "no runs" sim --biome Fire --level 1 --runs 0
expect2 "missing level" sim --biome Fire
expect2 "no save file for the profile loadout" sim --biome Fire --level 1 --loadout profile --save-dir "$dir/nowhere"
expect2 "missing session" replay "$dir/none.txt" --headless
echo ok
