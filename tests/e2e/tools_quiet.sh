#!/usr/bin/env bash
# The tools on a machine without sound or display: they open no sound device (SDL's disk driver
# would write its file if one were opened) and need no display, and they print what they are for
# and nothing else: no sound-system complaints, no log lines but warnings and errors.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A match of one second with no touches, as `replay` reads it, recorded by this build.
cat >"$dir/session.txt" <<EOF
tarnwick-session 1
build $("$bin" --version)
seed 3
level Fire 1
loadout
view 540 960
tarnwick-input 1
frames 0.016666666666666666 60
EOF

# quiet NAME ARGS...: runs the tool with no display and the disk sound driver; stdout goes to
# $dir/NAME.out, and anything on stderr fails.
quiet() {
  local name=$1
  shift
  rm -f "$dir/sound"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/sound" \
    "$bin" "$@" >"$dir/$name.out" 2>"$dir/$name.err"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$name exited $rc: $(cat "$dir/$name.err")"
  [ ! -e "$dir/sound" ] || fail "$name opened the sound device"
  [ ! -s "$dir/$name.err" ] || fail "$name printed on stderr: $(head -n 5 "$dir/$name.err")"
}

quiet screenshot screenshot --screen MainMenu --save-dir "$dir/save" --size 270x480 --out "$dir/m.png"
[ "$(wc -l <"$dir/screenshot.out")" -eq 1 ] && grep -q '^wrote ' "$dir/screenshot.out" ||
  fail "screenshot printed more than its line: $(cat "$dir/screenshot.out")"
quiet sim sim --biome Fire --level 1 --max-seconds 3
grep -q '^{"biome":"Fire"' "$dir/sim.out" || fail "sim printed no result: $(cat "$dir/sim.out")"
quiet validate validate
quiet profile profile show --save-dir "$dir/save"
grep -q '"coins"' "$dir/profile.out" || fail "profile show printed no profile"
quiet replay replay "$dir/session.txt" --headless --save-dir "$dir/save"
grep -q '^{"biome":"Fire"' "$dir/replay.out" || fail "replay printed no result: $(cat "$dir/replay.out")"
echo "ok"
