#!/usr/bin/env bash
# What a kill leaves behind is gone at the next start: a `sim` killed mid-match leaves its scratch
# folder in the temporary folder, a save killed between its write and its rename leaves
# playerData.json.tmp; the next run of the program removes both, and never a live run's folder.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'kill -9 $live 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export TMPDIR="$tmp/tmp"
mkdir -p "$TMPDIR"

# Two long matches; one is killed, the other keeps running.
"$bin" sim --biome Fire --level 3 --max-seconds 100000 --runs 100 >/dev/null 2>&1 &
killed=$!
"$bin" sim --biome Fire --level 4 --max-seconds 100000 --runs 100 >/dev/null 2>&1 &
live=$!
for _ in $(seq 100); do
  [ "$(find "$TMPDIR" -maxdepth 1 -name 'tarnwick-sim-*' | wc -l)" -eq 2 ] && break
  sleep 0.1
done
[ "$(find "$TMPDIR" -maxdepth 1 -name 'tarnwick-sim-*' | wc -l)" -eq 2 ] || fail "the two runs made no scratch folders"
kill -9 "$killed"
wait "$killed" 2>/dev/null

mkdir -p "$tmp/save"
printf '{"coins": 12}' >"$tmp/save/playerData.json"
printf '{"coins": 1' >"$tmp/save/playerData.json.tmp"
out=$("$bin" profile show --save-dir "$tmp/save" 2>&1) || fail "profile show failed: $out"
grep -q '"coins":12' <<<"$out" || fail "profile show did not read the whole save: $out"
[ ! -e "$tmp/save/playerData.json.tmp" ] || fail "the killed save's temp file is still there"
left=$(find "$TMPDIR" -maxdepth 1 -name 'tarnwick-sim-*' | wc -l)
[ "$left" -eq 1 ] || fail "$left scratch folders after the start, wanted the live run's only"
kill -0 "$live" 2>/dev/null || fail "the live run died"
kill "$live"
wait "$live" 2>/dev/null
echo "ok"
