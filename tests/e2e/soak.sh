#!/usr/bin/env bash
# scripts/soak from the outside, with a few matches of the built program: every level kind and a
# loadout each, watched, and the four totals printed with nothing found.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$TW_SOURCE_DIR/scripts/soak" 4 --jobs 2 --seed 3 --binary "$bin" --logs "$dir/logs" >"$dir/out" 2>"$dir/err" ||
  fail "soak exited $?: $(cat "$dir/out" "$dir/err" "$dir"/logs/* 2>/dev/null)"
[ "$(tail -n 4 "$dir/out")" = "$(printf 'soak-matches: 4\nsoak-crashes: 0\nsoak-violations: 0\nsoak-timeouts: 0')" ] ||
  fail "totals: $(cat "$dir/out")"
"$TW_SOURCE_DIR/scripts/soak" 0 --binary "$bin" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no matches is a bad argument"
echo ok
