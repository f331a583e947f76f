# Shared by the benchmarks that run the game beside the reference program (LBreakout2) under one
# private Xvfb of 1080 x 1920, and by those that run the game alone there. Source it from the
# repository's root; it sets `scratch`, `ticks` and DISPLAY (use_reference sets `reference`), and
# stops the display and the programs it started on exit.

need_package() {  # need_package COMMAND_OR_FILE PACKAGE
  if ! command -v "$1" >/dev/null && [ ! -e "$1" ]; then
    echo "installing $2 (for the benchmark)"
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y "$2" >/dev/null; else sudo apt-get install -y "$2" >/dev/null; fi
  fi
}
# Installs the reference program and sets `reference` (only the side-by-side benchmarks need it).
use_reference() {
  need_package /usr/games/lbreakout2 lbreakout2
  reference=$(command -v lbreakout2 || echo /usr/games/lbreakout2)
}
[ -x build/release/tarnwick ] || { cmake --preset release >/dev/null && cmake --build --preset release; }

scratch=$(mktemp -d)
xvfb_pid=
started_pids=()
display_cleanup() {
  local p
  for p in "${started_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap display_cleanup EXIT
n=$((90 + RANDOM % 100))
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
export SDL_AUDIODRIVER=dummy
# A real window under that display, whatever the caller set (scripts/bench runs the rest headless).
export SDL_VIDEODRIVER=x11
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
# CPU ticks (user + system) of a process; the command name may hold spaces, so fields count
# from the closing parenthesis.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# Peak resident memory of a process in MB (VmHWM).
peak_rss_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# The size and place of the first top-level window on screen, for the report.
window_geometry() { xwininfo -root -tree 2>/dev/null | grep -m1 -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' || true; }
# CPU of a process over SECONDS as a percentage of one core.
cpu_percent_over() {  # cpu_percent_over PID SECONDS
  local a b
  a=$(cpu_ticks "$1")
  sleep "$2"
  b=$(cpu_ticks "$1")
  awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$2" 'BEGIN { printf "%.1f", (b - a) * 100 / (t * s) }'
}
# The load of the machine while measuring, printed beside the figures: other work disturbs them.
load_now() { cut -d' ' -f1-3 /proc/loadavg; }
