# Records a whole session for the benchmarks, in a window of the running Xvfb: the main menu,
# Play, the level select, Fire level 1 played to a win by the autoplay bot, the guide's word on
# it, the win panel, Continue into level 2, then through the pause menu to the main menu and the
# skill tree. A scripted person clicks the menus (window points are half the screens' 1080 x 1920
# layout units). Source it from the repository's root after bench/lib/display.sh.

# record_session BIN SAVE_DIR SESSION_FILE LOG: records the session; fails with the log's end.
record_session() {
  local bin=$1 save=$2 out=$3 log=$4 win= pid
  "$bin" --save-dir "$save" play --verbose --window 540x960 --record-session "$out" --autoplay >"$log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
  session_fail() { echo "session: $*" >&2; tail -n 20 "$log" >&2; kill "$pid" 2>/dev/null; exit 1; }
  session_until() {  # session_until SECONDS PATTERN [TIMES]: waits for the pattern's TIMES-th line
    local i
    for i in $(seq $(($1 * 10))); do
      [ "$(grep -c "$2" "$log" || true)" -ge "${3:-1}" ] && return 0
      kill -0 "$pid" 2>/dev/null || session_fail "the game exited while waiting for '$2'"
      sleep 0.1
    done
    session_fail "no '$2' after $1 s"
  }
  session_click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Tarnwick$' 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || session_fail "no window appeared"
  session_until 20 "screen MainMenu shown"
  session_click 270 527                                  # Play
  session_until 20 "screen LevelSelect shown"
  sleep 0.5
  session_click 422 528                                  # Fire level 1
  session_until 30 "Match started: Fire level 1"
  session_until 300 "Match won: level 1 of Fire"
  sleep 1.5
  # Through the guide's word on the win: a tap shows it whole, the next closes it.
  local closed
  closed=$(grep -c "guide: the layer is closed" "$log" || true)
  for _ in $(seq 40); do
    [ "$(grep -c "guide: the layer is closed" "$log")" -gt "$closed" ] && break
    session_click 270 300
    sleep 0.6
  done
  sleep 1.5
  session_click 270 300                                  # the counters' end at once
  sleep 1.5
  session_click 270 588                                  # Continue
  session_until 30 "Match started: Fire level 2"
  sleep 2
  session_click 505 25                                   # pause
  sleep 1
  session_click 355 603                                  # Main Menu
  session_until 20 "screen MainMenu shown" 2
  sleep 1
  session_click 270 632                                  # Skill Tree
  session_until 20 "screen SkillTree shown"
  sleep 2
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" 2>/dev/null || true
  [ -s "$out" ] || session_fail "no session was recorded"
}
