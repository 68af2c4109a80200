#!/usr/bin/env bash
# How much processor time the window program takes while it waits: idle on the main menu,
# and polling on the hydrochloric-acid screen after the answers (10 % and 100 ml), each
# for SECONDS (default 10) under a virtual X server, the pointer at rest. Prints the share
# of one core used by the program and by the X server, from utime + stime in /proc/PID/stat.
#
#   scripts/measure-idle.sh [SECONDS]
#
# Builds a Release program in build/window (the window preset).
# A measurement, not a test: it prints figures and judges nothing.
set -uo pipefail

seconds=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../tests/window/build-program.sh
source "$root/tests/window/build-program.sh"
picture=$root/tests/window/picture.py

work=$(mktemp -d /tmp/laborion-idle.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "measure-idle: $*" >&2
  exit 1
}

# Processor time of a process so far, in clock ticks (fields 14 and 15 after the name).
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat") || return 1
  stat=${stat##*) }
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12]))
}
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# measure LABEL: the share of one core over `seconds` for the program and the X server.
measure() {
  local p0 x0 t0 p1 x1 t1 hz
  hz=$(getconf CLK_TCK)
  if ! p0=$(cpu_ticks "$program_pid") || ! x0=$(cpu_ticks "$xvfb_pid"); then
    die "a process ended"
  fi
  t0=$(now_ms)
  sleep "$seconds"
  if ! p1=$(cpu_ticks "$program_pid") || ! x1=$(cpu_ticks "$xvfb_pid"); then
    die "a process ended"
  fi
  t1=$(now_ms)
  # Percent of one core with one decimal: ticks * 1000 / hz is milliseconds of processor.
  local wall=$((t1 - t0))
  local prog=$(((p1 - p0) * 1000 * 1000 / hz / wall))
  local xserv=$(((x1 - x0) * 1000 * 1000 / hz / wall))
  printf '%-46s program %3d.%d %%   X server %3d.%d %%   (%d.%03d s)\n' "$1" \
    $((prog / 10)) $((prog % 10)) $((xserv / 10)) $((xserv % 10)) $((wall / 1000)) $((wall % 1000))
}

cat >"$work/steps.txt" <<'EOF'
shot menu.png
click 60 220
type 10\n
type 100\n
shot answers.png
EOF
(cd "$work" && "$program" --headless --script steps.txt >/dev/null) || die "headless run failed"

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || die "Xvfb did not start"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY
# Started once it runs its --startup command (see tests/window/run.sh).
openbox --sm-disable --startup "touch '$work/wm-ready'" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -e "$work/wm-ready" ] && break
  sleep 0.1
done
[ -e "$work/wm-ready" ] || die "the window manager did not start"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" --scale 2 --speed 1 \
  >"$work/program.out" 2>&1 </dev/null &
program_pid=$!
pids+=("$program_pid")
window=
for _ in $(seq 50); do
  found=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Laborion' 2>/dev/null |
    head -n1)
  [ -n "$found" ] && [ "$found" = "$window" ] && break
  window=$found
  sleep 0.3
done
[ -n "$window" ] || die "no window"

point() { xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2)); }
shows() {
  /usr/bin/python3 "$picture" wait 30 "$work/$1" "$window" "$work/last.xwd" \
    --set 639,399,000000 >/dev/null
}

point 639 399
shows menu.png || die "the menu did not show"
measure "idle on the menu"
point 60 220
xdotool click 1
point 639 399
xdotool type 10
xdotool key Return
xdotool type 100
xdotool key Return
shows answers.png || die "the answers did not show"
measure "polling after the answers (hydrochloric acid)"
