#!/usr/bin/env bash
# `tarnwick profile show`: creates the save file on a first start and prints exactly the file's
# text; a hand-edited file is printed as the game would write it back.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# First start: the file is created and the output is that file, byte for byte.
"$bin" profile show --save-dir "$dir/a" >"$dir/out" 2>"$dir/err" || fail "first start exited $?"
[ -f "$dir/a/playerData.json" ] || fail "no save file created"
cmp -s "$dir/out" "$dir/a/playerData.json" || fail "output differs from the file"
head -n 1 "$dir/out" | grep -qx '// Thank you for playing Tarnwick. ' || fail "header missing"
tail -c 20 "$dir/out" | grep -q '"seenConvo":\[\]}$' || fail "compact JSON missing"

# A hand edit: comments, indentation on request, a value the game corrects.
mkdir -p "$dir/b"
cat >"$dir/b/playerData.json" <<'JSON'
// my notes
{ "prettified": true, "coins": -3, "essences": { "Water": 25 } }
JSON
"$bin" profile show --save-dir "$dir/b" >"$dir/out" 2>"$dir/err" || fail "edited file exited $?"
grep -qx '  "coins": 0,' "$dir/out" || fail "negative coins not corrected"
grep -qx '    "Water": 25,' "$dir/out" || fail "essence not kept"
grep -q 'coins: -3 is below zero' "$dir/err" || fail "correction not logged"
ls "$dir/b" | grep -q '^playerData.json.edited-' || fail "original not kept aside"

# Usage errors exit 2.
set +e
"$bin" profile >/dev/null 2>&1
[ $? -eq 2 ] || fail "profile without show should exit 2"
"$bin" profile show --nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "unknown flag should exit 2"
echo "ok"
