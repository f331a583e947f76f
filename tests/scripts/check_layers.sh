#!/usr/bin/env bash
# The layering check passes on the tree as it is, and fails, naming the file and the two layers,
# on a copy of the tree with one include planted that reaches up (or with a folder that is no
# layer).
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}
check="$root/scripts/check-layers"

if ! out=$("$check" "$root" 2>&1); then
  echo "FAIL: the tree itself does not pass:"
  echo "$out"
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0

# Each case: the file to plant into, the include planted, the line the check must print.
cases=(
  "blocks/HexDamage.cpp|match/GameManage.h|src/blocks/HexDamage.cpp:2: blocks includes match/GameManage.h, but match is above blocks"
  "profile/PlayerData.h|dialogue/Hints.h|src/profile/PlayerData.h:2: profile includes dialogue/Hints.h, but dialogue is above profile"
  "engine/Engine.cpp|core/DataTypes.h|src/engine/Engine.cpp:2: engine includes core/DataTypes.h, but core is above engine"
  "core/HexRing.cpp|app/Commands.h|src/core/HexRing.cpp:2: core includes app/Commands.h, but app is above core"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$c"
  rm -rf "$tmp/src"
  cp -r "$root/src" "$tmp/src"
  sed -i "1a #include \"$planted\"" "$tmp/src/$file"
  if out=$("$check" "$tmp" 2>&1); then
    echo "FAIL: $planted planted in $file passed the check"
    fails=1
  elif ! grep -qxF "$expected" <<<"$out"; then
    echo "FAIL: $planted planted in $file: expected \"$expected\", got:"
    echo "$out"
    fails=1
  fi
done

# Including a layer below, or the same layer, is fine.
rm -rf "$tmp/src"
cp -r "$root/src" "$tmp/src"
sed -i '1a #include "engine/Log.h"\n#include "match/Ball.h"' "$tmp/src/scenes/Screens.cpp"
if ! out=$("$check" "$tmp" 2>&1); then
  echo "FAIL: includes of lower layers were refused:"
  echo "$out"
  fails=1
fi

# A folder the order does not know fails until it is placed.
mkdir -p "$tmp/src/extras"
if "$check" "$tmp" >/dev/null 2>&1; then
  echo "FAIL: an unknown layer folder passed the check"
  fails=1
fi

if (( fails == 0 )); then echo "check-layers passes on the tree and fails on every planted include"; fi
exit $fails
