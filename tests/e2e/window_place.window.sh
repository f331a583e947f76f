#!/usr/bin/env bash
# The window as a desktop player expects it, on a bare X server (no window manager, as in CI):
# F11 fills the screen with the whole picture and gives the window back after; the game opens
# again where it was left, at the size it was left, and fullscreen if it was left so; stored
# places that make no window are said and the window opens as usual; it carries the game's icon.
bin=$1
source "$(dirname "$0")/support/window.bash"

start() {
  "$bin" play --save-dir "$dir/save" "$@" >"$dir/terminal" 2>&1 &
  pid=$!
  wait_window
  # The main menu is up once the cover has lifted.
  for _ in $(seq 100); do grep -q "screen MainMenu shown" "$dir/save/tarnwick.log" 2>/dev/null && break; sleep 0.1; done
  sleep 1
}
# place: "X,Y WxH" of the window now.
place() {
  xdotool getwindowgeometry "$win" | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p " " g}'
}
# until_place WANT: waits for the window to get there.
until_place() {
  for _ in $(seq 50); do [ "$(place)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is at $(place), not $1"
}
# green X Y: whether the screen shows the Play button's green there.
green() { pixel "$1" "$2" | awk '{ exit !($2 > 120 && $2 > $1 + 40 && $2 > $3 + 40) }'; }

# ---- First start: the usual size, centred; the icon is set. Moved and resized, then F11.
start --window 540x960
until_place "270,480 540x960"
xprop -id "$win" -f _NET_WM_ICON 32c '=$0,$1\n' _NET_WM_ICON | grep -q '=256,256$' || fail "the window has no 256 x 256 icon"
green 540 1005 || fail "the Play button is not where the main menu has it: $(pixel 540 1005)"
xdotool windowmove "$win" 100 150 windowsize "$win" 450 800
until_place "100,150 450x800"
xdotool key --window "$win" F11
until_place "0,0 1080x1920"
sleep 1
# The whole main menu fills the screen: its Play button at twice the first window's place.
green 540 1050 || fail "fullscreen shows no Play button at the screen's (540, 1050): $(pixel 540 1050)"
xdotool key --window "$win" F11
until_place "100,150 450x800"
quit
[ ! -s "$dir/terminal" ] || fail "play wrote on the terminal: $(cat "$dir/terminal")"

# ---- Started again without --window: where and as big as it was left. Left fullscreen...
start
until_place "100,150 450x800"
xdotool key --window "$win" F11
until_place "0,0 1080x1920"
quit
# ...it opens fullscreen, and F11 gives the window its place back.
start
until_place "0,0 1080x1920"
xdotool key --window "$win" F11
until_place "100,150 450x800"
quit

# ---- Places garbled by hand, or on a screen no longer there: said, and the usual window.
cat >"$dir/save/prefs.json" <<'EOF'
{ "windowX": 50000, "windowY": 40000, "windowWidth": "wide", "windowHeight": 5, "windowFullscreen": 0 }
EOF
start
until_place "270,480 540x960"
grep -q "windowWidth is not a whole number" "$dir/terminal" || fail "the garbled width was not said: $(cat "$dir/terminal")"
grep -q "windowHeight 5 is out of range" "$dir/terminal" || fail "the garbled height was not said: $(cat "$dir/terminal")"
quit
echo "ok"
