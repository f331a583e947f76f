#!/usr/bin/env bash
# `tarnwick validate`: the shipped level file passes; broken files fail with the place named.
set -u
bin="$1"
src="${TW_SOURCE_DIR:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expect() {  # expect CODE TEXT -- args...: runs validate, checks the exit code and a line of output
  local code="$1" text="$2"; shift 3
  out=$("$bin" validate "$@" 2>&1); rc=$?
  [ "$rc" -eq "$code" ] || fail "validate $* exited $rc, wanted $code: $out"
  grep -qF -- "$text" <<<"$out" || fail "validate $* did not say '$text': $out"
}

expect 0 "60 levels (12 boss levels)" --
expect 0 "no problems" -- "$src/data/gameData.json"

# A block moved out of the field: Fire level 1's first block from column -4 to column 7.
sed '0,/"cellLocation": {"x": -4, "y": 13, "z": 0}/s//"cellLocation": {"x": 7, "y": 13, "z": 0}/' \
  "$src/data/gameData.json" >"$tmp/outside.json"
expect 1 "Fire level 1 (allLevelData[0]), block 0 (FireBiome at (7, 13, 0)): cell (7, 13, 0) is outside the field" -- "$tmp/outside.json"

# A value of the wrong type: the same block's health as text.
sed '0,/"health": 2,/s//"health": "two",/' "$src/data/gameData.json" >"$tmp/wrongtype.json"
expect 1 "Fire level 1: allLevelData[0].hexData[0].health: expected a whole number" -- "$tmp/wrongtype.json"
expect 1 "1 problem" -- "$tmp/wrongtype.json"

printf '{"allLevelData": [\n  {"levelId": 1,,}\n]}' >"$tmp/broken.json"
expect 1 "not valid JSON: parse error at line 2" -- "$tmp/broken.json"

expect 2 "cannot read" -- "$tmp/missing.json"
# Something that is there but is no level file is a file that cannot be used.
expect 1 "it is a folder" -- "$tmp"
: >"$tmp/empty.json"
expect 1 "not valid JSON: the file is empty" -- "$tmp/empty.json"

# The shipped file is what the level maps compile to.
python3 "$src/tools/levels/build_levels.py" --check >/dev/null || fail "data/gameData.json does not match tools/levels"
echo "ok"
