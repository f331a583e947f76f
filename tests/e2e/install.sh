#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the binary in bin/, the data in share/tarnwick/, the
# desktop entry, the icons and the AppStream metadata where desktops look for them, both files
# valid for Debian's validators; the installed game finds its data by itself, from any folder.
set -uo pipefail
bin=$1
build=$(dirname "$bin")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 || fail "cmake --install failed: $(tail -n 5 "$dir/install.log")"
id=org.tarnwick.Tarnwick
for f in bin/tarnwick share/tarnwick/gameData.json share/tarnwick/fonts/DejaVuSans.ttf share/tarnwick/art/app/icon.png \
  share/tarnwick/privacy.html share/tarnwick/developer.html share/tarnwick/artist.html share/tarnwick/pages.css \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/256x256/apps/$id.png" "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/$id.png")" = 256x256 ] || fail "the icon is not 256 x 256"
# Only the game: no test or benchmark programs.
[ "$(ls "$prefix/bin")" = tarnwick ] || fail "bin/ holds more than the game: $(ls "$prefix/bin")"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$dir/appstream" 2>&1 ||
  fail "the AppStream metadata is not valid: $(cat "$dir/appstream")"
grep -q "<release version=\"$("$bin" --version | cut -d' ' -f2)\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not name this version"

# Started from elsewhere, with no --data-dir.
cd "$dir"
"$prefix/bin/tarnwick" validate >"$dir/validate" 2>&1 || fail "the installed game's data does not validate: $(cat "$dir/validate")"
grep -q "^$prefix/share/tarnwick/gameData.json: " "$dir/validate" || fail "the installed game read other data: $(cat "$dir/validate")"
"$prefix/bin/tarnwick" screenshot --screen Settings --save-dir "$dir/save" --size 270x480 --out "$dir/s.png" >/dev/null 2>&1 ||
  fail "the installed game cannot draw its settings screen"
echo "ok"
