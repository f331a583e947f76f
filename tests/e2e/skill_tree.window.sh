#!/usr/bin/env bash
# The skill tree in a real window, from a save with essence and coins: the main menu's Skill Tree,
# two biomes chosen (each confirmed), skills of three tiers bought and equipped (an active one
# among them), a second active refused at its panel, a new skill set bought and the first one
# shown again. Then `profile show` holds all of it, a match started from the level select plays
# with the equipped skills (its analytics line names them), and `sim --loadout profile` on the
# same folder plays with them too.
#
# Set TW_E2E_SHOTS to a folder to keep a screenshot of each state on the way.
set -u
bin="$1"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  tail -n 30 "$tmp/game.log" 2>/dev/null
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs a display"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
shots="${TW_E2E_SHOTS:-}"
[ -n "$shots" ] && mkdir -p "$shots"
save="$tmp/save"
mkdir -p "$save"
# Fire level 1 won (the menu shows the skill tree), 45 Fire and 20 Water essence, 3700 coins; the
# guide's words on these screens and on the first match already read.
cat >"$save/playerData.json" <<'EOF'
{"levels":{"Fire":{"score":{"1":900,"2":0}}},"coins":3700,
 "essences":{"Fire":45,"Water":20,"Earth":0,"Growth":0,"Poison":0,"Shadow":0},
 "seenMainMenuNewButtons":true,"seenHints":[0,1,4,5,13],"seenConvo":[8]}
EOF

win=
shot() {
  [ -n "$shots" ] || return 0
  import -window "$win" "$shots/$1.png" 2>/dev/null || true
}
until_line() {
  for _ in $(seq $(($1 * 10))); do
    grep -q "$2" "$3" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited while waiting for '$2'"
    sleep 0.1
  done
  fail "no '$2' after $1 s"
}
# until_saved PATTERN: waits for the save file to hold the pattern (every change is saved at once).
until_saved() {
  for _ in $(seq 100); do
    grep -q "$1" "$save/playerData.json" && return 0
    sleep 0.1
  done
  fail "the save file never held '$1': $(tail -n 1 "$save/playerData.json")"
}
click() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.6
}

"$bin" play --verbose --save-dir "$save" --window 540x960 >"$tmp/game.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  win=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tarnwick$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"

# Window points are half the screen's 1080 x 1920 layout units. On the skill tree: the selector's
# arrows at y 170, the path's slots at x 95 (y 288 and 422) with their tiers at x 227, 337, 447;
# the biome buttons at x 115, 270, 425 and y 657, 807; the bars at y 620, 756, 892; the answer
# buttons of a question at y 567 (biome) or 572 (skill), yes right and no left.
until_line 20 "screen MainMenu shown" "$tmp/game.log"
click 270 630                                   # Skill Tree
until_line 20 "screen SkillTree shown" "$tmp/game.log"
sleep 0.5
shot fresh-paddle
click 95 288                                    # the empty first slot
click 115 657                                   # Fire
shot biome-question
click 355 567                                   # Apply
until_saved '"branchesPurchased":\[0\]'
click 227 288                                   # Fire tier 1
shot one-biome
click 200 756                                   # Quick Flame, 5 Fire
until_saved '"runeIds":\[1\]'
click 95 422                                    # the empty second slot
click 425 657                                   # Water
click 355 567                                   # Apply
until_saved '"branchesPurchased":\[0,2\]'
click 337 288                                   # Fire tier 2
click 200 892                                   # Fire Blast, 10 Fire
until_saved '"runeIds":\[1,5\]'
click 447 288                                   # Fire tier 3
click 200 756                                   # Kindle, 15 Fire: the first active skill
until_saved '"runeIds":\[1,5,7\]'
click 227 422                                   # Water tier 1
click 200 756                                   # Deep Reserve, 5 Water
until_saved '"runeIds":\[1,5,7,46\]'
shot two-biomes
click 447 288                                   # Fire tier 3 again
click 200 892                                   # Inferno: a second active asks first
shot active-panel
click 180 572                                   # Cancel: nothing is bought
sleep 0.3
click 470 170                                   # right of the last skill set: the buy page
shot buy-page
click 270 645                                   # Buy, 3600 coins
until_saved '"activePaddle":1'
click 70 170                                    # back to the first skill set
until_saved '"activePaddle":0'
shot first-again

# A match from the level select plays with what was equipped.
click 57 92                                     # back to the main menu
until_line 20 "screen MainMenu shown.*" "$tmp/game.log"
sleep 0.5
click 270 527                                   # Play
until_line 20 "screen LevelSelect shown" "$tmp/game.log"
sleep 0.8
click 422 528                                   # the Play button of Fire level 1
until_line 30 "Match started: Fire level 1" "$tmp/game.log"
grep -q 'Analytics event skillsPlayed: {"slot0":"FireBallSpeedUp1","slot1":"FireBlast","slot2":"FireCreateFireElement","slot3":"WaterExtraLife1"}' "$tmp/game.log" ||
  fail "the match did not play the equipped skills: $(grep skillsPlayed "$tmp/game.log")"
grep -q '"event":"skillsPlayed".*"slot3":"WaterExtraLife1"' "$save/analytics.jsonl" || fail "no skillsPlayed line in analytics.jsonl"
grep -q "Match started: Fire level 1, [0-9]* blocks, 4 lives" "$tmp/game.log" || fail "Deep Reserve's extra life is missing"
kill -TERM "$pid"
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the game exited $rc"

# The profile as the game reads it.
"$bin" profile show --save-dir "$save" >"$tmp/profile" 2>/dev/null || fail "profile show failed"
json=$(tail -n 1 "$tmp/profile")
echo "$json" | grep -q '"paddles":{"0":{"totalNumRunes":0,"skillAvailable":\[1,5,7,46\],"runeIds":\[1,5,7,46\],"branchesPurchased":\[0,2\]},"1":{"totalNumRunes":0,"skillAvailable":\[\],"runeIds":\[\],"branchesPurchased":\[\]}}' ||
  fail "paddles: $json"
echo "$json" | grep -q '"activePaddle":0' || fail "active paddle: $json"
echo "$json" | grep -q '"coins":100,' || fail "coins: $json"
echo "$json" | grep -q '"essences":{"Fire":15,"Water":15,' || fail "essence: $json"

# And the simulator plays the same build.
"$bin" sim --biome Fire --level 1 --loadout profile --save-dir "$save" --max-seconds 5 >"$tmp/sim" 2>"$tmp/sim.err" ||
  fail "sim failed: $(cat "$tmp/sim.err")"
grep -q '"loadout":\["FireBallSpeedUp1","FireBlast","FireCreateFireElement","WaterExtraLife1"\]' "$tmp/sim" || fail "sim loadout: $(cat "$tmp/sim")"
grep -q '"lives":4' "$tmp/sim" || fail "sim lives: $(cat "$tmp/sim")"
echo "ok: two biomes, four skills equipped, a second skill set bought, the match and the simulator play the build"
