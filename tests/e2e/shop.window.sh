#!/usr/bin/env bash
# The shop in a real window, with a player who has 2000 coins and the video set to finish: one
# Fire essence, ten Water essence and a random pack for coins, then the free pack for a video;
# `tarnwick profile show` must show the coins and the essence moved by exactly those prices and
# amounts. Started again, the free-pack button is still counting down and a tap on it plays
# nothing. With the video set to skip or to fail, the free pack gives nothing and starts no wait.
#
# Set TW_E2E_SHOTS to a folder to keep a screenshot of each step.
set -u
bin="$1"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
log=
fail() {
  echo "FAIL: $*"
  [ -n "$log" ] && tail -n 30 "$log"
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs a display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
shots="${TW_E2E_SHOTS:-}"
[ -n "$shots" ] && mkdir -p "$shots"

win=
shot() {
  [ -n "$shots" ] || return 0
  import -window "$win" "$shots/$1.png" 2>/dev/null || true
}
# until_line SECONDS PATTERN: waits for a line in the running game's log.
until_line() {
  for _ in $(seq $(($1 * 10))); do
    grep -q "$2" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited while waiting for '$2'"
    sleep 0.1
  done
  fail "no '$2' after $1 s"
}
# Window points are half the screens' 1080 x 1920 layout units.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# start SAVE_DIR VIDEO_OUTCOME LOG: the game in a window, on the main menu.
start() {
  log="$3"
  TARNWICK_REWARDED_VIDEO="$2" "$bin" play --verbose --save-dir "$1" --window 540x960 >"$log" 2>&1 &
  pid=$!
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window appeared"
  until_line 20 "screen MainMenu shown"
}
open_shop() {
  click 270 727                                 # the main menu's Shop button
  until_line 20 "screen Shop shown"
  sleep 0.5
}
quit() {
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not quit"
  wait "$pid"
  local rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "the game exited $rc"
}
# The profile as the game reads it: "coins Fire Water Earth Growth Poison Shadow".
holdings() {
  "$bin" profile show --save-dir "$1" 2>/dev/null | tail -n 1 |
    sed -E 's/.*"coins":([0-9]+),"essences":\{"Fire":([0-9]+),"Water":([0-9]+),"Earth":([0-9]+),"Growth":([0-9]+),"Poison":([0-9]+),"Shadow":([0-9]+)\}.*/\1 \2 \3 \4 \5 \6 \7/'
}
total() { echo $(($2 + $3 + $4 + $5 + $6 + $7)); }
# A player who has won Fire level 1 (so the shop is open to them) and heard about coins.
player() {
  mkdir -p "$1"
  cat >"$1/playerData.json" <<JSON
{"coins": $2, "essences": {"Fire": 3, "Water": 1, "Earth": 0, "Growth": 4, "Poison": 0, "Shadow": 2},
 "levels": {"Fire": {"score": {"1": 3200, "2": 0}}}, "seenMainMenuNewButtons": true, "seenHints": [0, 12]}
JSON
}

# ---- Buying with coins, and the free pack.
player "$tmp/a" 2000
before=$(holdings "$tmp/a")
[ "$before" = "2000 3 1 0 4 0 2" ] || fail "the prepared profile reads '$before'"
start "$tmp/a" finish "$tmp/a.log"
open_shop
shot shop-rich
click 142 572                                   # 1 Fire Essence, 120 Coins
until_line 10 "Shop: 1 essence bought for 120 coins"
click 154 310                                   # the Water badge
until_line 10 "Shop: Water essence chosen"
click 397 572                                   # 10 Water Essence, 1000 Coins
until_line 10 "Shop: 10 essence bought for 1000 coins"
click 350 743                                   # the random pack, 800 Coins
until_line 10 "Shop: 10 essence bought for 800 coins"
sleep 0.5
shot shop-bought
click 350 804                                   # the free pack
until_line 10 "The ad was successfully shown."
sleep 1.5
shot shop-counting-down
grep -q '"lastRandPurchase": "[0-9.]*"' "$tmp/a/prefs.json" || fail "the free pack's time is not stored: $(cat "$tmp/a/prefs.json")"
quit

after=$(holdings "$tmp/a")
set -- $after
[ "$1" = 80 ] || fail "coins after 120 + 1000 + 800: '$after'"
[ "$2" -ge 4 ] || fail "no Fire essence bought: '$after'"
[ "$3" -ge 11 ] || fail "no ten Water essence bought: '$after'"
[ "$(total $after)" = $((10 + 1 + 10 + 10 + 10)) ] || fail "essence rose by $(($(total $after) - 10)), not 31: '$after'"

# ---- Started again: the free pack is still waiting and a tap on it plays nothing.
start "$tmp/a" finish "$tmp/b.log"
open_shop
until_line 5 "Shop: the free pack is ready in [0-9]:[0-9]"
grep -q "Shop: the free pack is ready$" "$log" && fail "the free pack is offered again after a restart"
shot shop-restarted
click 350 804
sleep 1
grep -q "The ad was" "$log" && fail "a tap on the waiting free pack played a video"
quit
[ "$(holdings "$tmp/a")" = "$after" ] || fail "the restart changed the profile: '$(holdings "$tmp/a")'"

# ---- A video skipped or failed gives nothing and starts no wait.
for outcome in skip fail; do
  case $outcome in
    skip) said="The ad was skipped before reaching the end." ;;
    fail) said="The ad failed to be shown." ;;
  esac
  player "$tmp/$outcome" 0
  start "$tmp/$outcome" "$outcome" "$tmp/$outcome.log"
  open_shop
  until_line 5 "Shop: the free pack is ready$"
  click 350 804
  until_line 10 "$said"
  sleep 0.5
  quit
  [ "$(holdings "$tmp/$outcome")" = "0 3 1 0 4 0 2" ] || fail "a video that ended as $outcome changed the profile"
  grep -qs lastRandPurchase "$tmp/$outcome/prefs.json" && fail "a video that ended as $outcome started the wait"
done
echo "ok: bought 1 + 10 + 10 essence for 1920 coins, a free pack of 10, still waiting after a restart; skip and fail give nothing"
