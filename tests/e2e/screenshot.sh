#!/usr/bin/env bash
# `tarnwick screenshot`: the Demo screen renders headless into a PNG of the asked size; bad
# requests exit 2 with a short message, a file that cannot be written exits 1; `play` without a
# display says so in one line and exits 1.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

png_size() { identify -format '%w %h' "$1" 2>/dev/null; }  # "W H" of a picture

out=$("$bin" screenshot --screen Demo --out "$tmp/demo.png" 2>&1) || fail "Demo screenshot failed: $out"
[ "$(png_size "$tmp/demo.png")" = "1080 1920" ] || fail "Demo screenshot is not 1080x1920"
"$bin" screenshot --screen Demo --size 540x960 --seconds 0 --out "$tmp/small.png" >/dev/null 2>&1 || fail "small screenshot failed"
[ "$(png_size "$tmp/small.png")" = "540 960" ] || fail "small screenshot is not 540x960"

# The picture is the art, not an empty frame: many distinct colours.
colours=$(identify -format '%k' "$tmp/small.png" 2>/dev/null)
[ "${colours:-0}" -gt 2000 ] || fail "Demo screenshot looks empty (${colours:-no} colours)"

expect_code() {  # expect_code CODE TEXT -- args...
  local code="$1" text="$2"; shift 3
  o=$("$bin" "$@" 2>&1); rc=$?
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, wanted $code: $o"
  grep -qF -- "$text" <<<"$o" || fail "$* did not say '$text': $o"
}
expect_code 2 "unknown screen 'Nowhere'" -- screenshot --screen Nowhere --out "$tmp/x.png"
expect_code 2 "--size must look like" -- screenshot --screen Demo --size huge --out "$tmp/x.png"
expect_code 1 "cannot write" -- screenshot --screen Demo --size 64x64 --out "$tmp/no/such/folder/x.png"
# A picture leaves the player's files as they were: a menu that marks things seen, on a save
# with a first win, and a match, on a folder with no save yet.
mkdir -p "$tmp/seen" "$tmp/empty"
printf '{"levels":{"Fire":{"score":{"1":500,"2":0}}},"seenMainMenuNewButtons":false}' >"$tmp/seen/playerData.json"
cp "$tmp/seen/playerData.json" "$tmp/seen.orig"
for s in MainMenu LevelSelect; do
  "$bin" screenshot --screen $s --save-dir "$tmp/seen" --size 270x480 --seconds 1 --out "$tmp/x.png" >/dev/null 2>&1 ||
    fail "$s screenshot failed"
done
cmp -s "$tmp/seen/playerData.json" "$tmp/seen.orig" || fail "a screenshot changed the save: $(cat "$tmp/seen/playerData.json")"
[ "$(ls "$tmp/seen")" = "playerData.json" ] || fail "a screenshot left files in the save folder: $(ls "$tmp/seen")"
"$bin" screenshot --screen Game --level Fire:1 --save-dir "$tmp/empty" --size 270x480 --out "$tmp/x.png" >/dev/null 2>&1 ||
  fail "Game screenshot failed"
[ -z "$(ls "$tmp/empty")" ] || fail "a screenshot wrote into an empty save folder: $(ls "$tmp/empty")"

# A level the level file does not hold is refused before any window opens.
expect_code 2 "Fire has no level 11" -- screenshot --screen Game --level Fire:11 --out "$tmp/x.png"
expect_code 2 "Water has no level 0" -- play --level Water:0 --save-dir "$tmp/save"

# The same request draws the same picture: a won match throws its essence drops, whose pools
# reseed from the clock.
for i in 1 2; do
  "$bin" screenshot --screen Game --level Fire:1 --end won --seconds 3 --size 270x480 --out "$tmp/won$i.png" >/dev/null 2>&1 ||
    fail "won match screenshot failed"
done
cmp -s "$tmp/won1.png" "$tmp/won2.png" || fail "two pictures of the same won match differ"

# No display: one clear line, exit 1.
o=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin" play 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "play without a display exited $rc: $o"
[ "$(printf '%s\n' "$o" | wc -l)" -eq 1 ] || fail "play without a display printed more than one line: $o"
grep -qF "cannot open the game window" <<<"$o" || fail "play without a display said: $o"
echo "ok"
