#!/usr/bin/env bash
# `tarnwick screenshot`: the Demo screen renders headless into a PNG of the asked size; bad
# requests exit 2 with a short message, a file that cannot be written exits 1; `play` without a
# display says so in one line and exits 1.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

png_size() {  # prints "W H" from a PNG's header
  python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print(*struct.unpack(">II", head[16:24]))
PY
}

out=$("$bin" screenshot --screen Demo --out "$tmp/demo.png" 2>&1) || fail "Demo screenshot failed: $out"
[ "$(png_size "$tmp/demo.png")" = "1080 1920" ] || fail "Demo screenshot is not 1080x1920"
"$bin" screenshot --screen Demo --size 540x960 --seconds 0 --out "$tmp/small.png" >/dev/null 2>&1 || fail "small screenshot failed"
[ "$(png_size "$tmp/small.png")" = "540 960" ] || fail "small screenshot is not 540x960"

# The picture is the art, not an empty frame: many distinct colours.
colours=$(python3 - "$tmp/small.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
pos, idat, w, h = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        bpp = {2: 3, 6: 4}[ctype]
    if kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
stride = w * bpp + 1
seen = set()
# Unfiltered rows only need no decoding; sample bytes of every row's start as a cheap signature.
for y in range(0, h, 7):
    row = raw[y * stride + 1:(y + 1) * stride]
    for x in range(0, len(row) - bpp, bpp * 13):
        seen.add(row[x:x + 3])
print(len(seen))
PY
)
[ "$colours" -gt 200 ] || fail "Demo screenshot looks empty ($colours sampled values)"

expect_code() {  # expect_code CODE TEXT -- args...
  local code="$1" text="$2"; shift 3
  o=$("$bin" "$@" 2>&1); rc=$?
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, wanted $code: $o"
  grep -qF -- "$text" <<<"$o" || fail "$* did not say '$text': $o"
}
expect_code 2 "unknown screen 'Nowhere'" -- screenshot --screen Nowhere --out "$tmp/x.png"
expect_code 2 "--size must look like" -- screenshot --screen Demo --size huge --out "$tmp/x.png"
expect_code 1 "cannot write" -- screenshot --screen Demo --size 64x64 --out "$tmp/no/such/folder/x.png"

# No display: one clear line, exit 1.
o=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin" play 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "play without a display exited $rc: $o"
[ "$(printf '%s\n' "$o" | wc -l)" -eq 1 ] || fail "play without a display printed more than one line: $o"
grep -qF "cannot open the game window" <<<"$o" || fail "play without a display said: $o"
echo "ok"
