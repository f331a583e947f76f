#!/usr/bin/env bash
# tools/balance from the outside: it plays the levels asked for with both bots, prints the table
# and one `balance-<name>: value` line per figure, and refuses bad arguments. No charts here: the
# figures, not the pictures, are what a script reads.
set -uo pipefail
bin=$1
src=${TW_SOURCE_DIR:?}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

/usr/bin/python3 "$src/tools/balance" --tarnwick "$bin" --out "$dir/out" --biome Fire --level 1 2 --bot perfect human \
  --loadout empty --seeds 2 --no-chart >"$dir/a" 2>"$dir/err" || fail "balance exited $?: $(cat "$dir/err")"
[ "$(grep -c '^{' "$dir/out/results.jsonl")" -eq 8 ] || fail "two levels, two bots, two seeds: $(wc -l <"$dir/out/results.jsonl") lines"
for f in win lost-a-life lives-lost clock contacts; do
  for who in perfect human; do
    grep -Eq "^balance-fire-01-$who-empty-$f: [0-9]+\.[0-9]+( %| s| /min)?$" "$dir/a" || fail "no $who $f line for Fire 1: $(grep "fire-01-$who" "$dir/a")"
  done
done
grep -q '^balance-fire-01-perfect-empty-win: 100.0 %$' "$dir/a" || fail "the perfect bot wins Fire 1: $(grep fire-01-perfect-empty-win "$dir/a")"
grep -q "^Fire$" "$dir/out/table.txt" || fail "no table"
# Only levels 1 and 2 were played: no biome summary, which needs all ten.
! grep -q "balance-fire-targets" "$dir/a" || fail "a summary of levels not played"

# The same figures again from the results alone.
/usr/bin/python3 "$src/tools/balance" --out "$dir/out" --replot --no-chart >"$dir/b" 2>"$dir/err" || fail "replot exited $?"
diff <(grep '^balance-' "$dir/a") <(grep '^balance-' "$dir/b") >/dev/null || fail "replot gives other figures"

expect2() {
  local what=$1; shift
  /usr/bin/python3 "$src/tools/balance" --out "$dir/bad" "$@" >"$dir/out2" 2>"$dir/err"
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$what: exit $rc, wanted 2"
  [ -s "$dir/err" ] || fail "$what: no message"
}
# A data folder being tried is the one played: a missing one is named, and it is not a bad argument.
/usr/bin/python3 "$src/tools/balance" --tarnwick "$bin" --data-dir "$dir/none" --out "$dir/bad" --biome Fire --level 1 \
  --bot perfect --loadout empty --seeds 1 --no-chart >/dev/null 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a missing data folder: exit $rc, wanted 1"
grep -q "$dir/none/gameData.json" "$dir/err" || fail "a missing data folder is not named: $(cat "$dir/err")"

expect2 "too many matches at once" --jobs 12
expect2 "unknown biome" --biome Lava
expect2 "no game" --tarnwick "$dir/none"
expect2 "nothing to replot" --replot
echo ok
