#!/usr/bin/env bash
# How much the window program takes while it waits, under a virtual X server with the
# pointer at rest: processor time idle on the main menu, at the first number entry of the
# hydrochloric-acid screen (its cursor blinking) and polling after the answers (10 % and
# 100 ml), each for SECONDS (default 10), as the share of one core used by the program and by
# the X server (utime + stime in /proc/PID/stat); and on the menu the program's resident
# memory and thread count.
#
#   scripts/measure-idle.sh [SECONDS] [PROGRAM...]
#
# Each PROGRAM (a laborion executable, for instance one built from an older commit) is
# measured in turn under the same X server, so that their figures compare side by side.
# Without one, a Release program is built in build/window (the window preset) and measured.
# A measurement, not a test: it prints figures and judges nothing.
set -uo pipefail

seconds=${1:-10}
shift $(($# > 0 ? 1 : 0))
root=$(cd "$(dirname "$0")/.." && pwd)
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  # shellcheck source=../tests/window/build-program.sh
  source "$root/tests/window/build-program.sh"
  programs=("$program")
else
  source "$root/scripts/packages.sh"
  "$root/scripts/ensure-packages.sh" "${WINDOW_PACKAGES[@]}" || exit 1
fi
picture=$root/tests/window/picture.py

work=$(mktemp -d /tmp/laborion-idle.XXXXXX)
pids=()
program_pid=
cleanup() {
  for pid in $program_pid "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in $program_pid "${pids[@]}"; do wait "$pid" 2>/dev/null; done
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
  printf '  %-28s program %3d.%d %%   X server %3d.%d %%   (%d.%03d s)\n' "$1" \
    $((prog / 10)) $((prog % 10)) $((xserv / 10)) $((xserv % 10)) $((wall / 1000)) $((wall % 1000))
}

# Resident memory and threads of a process, from /proc/PID/status.
footprint() {
  local rss threads
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status") || return 1
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$1/status") || return 1
  printf '  %-28s resident %d MB   threads %d\n' "on the menu" $(((rss + 512) / 1024)) "$threads"
}

cat >"$work/steps.txt" <<'EOF'
shot menu.png
click 60 220
shot entry.png
type 10\n
type 100\n
shot answers.png
EOF
(cd "$work" && "${programs[0]}" --headless --script steps.txt >/dev/null) ||
  die "headless run failed"

# shellcheck source=../tests/window/display.sh
source "$root/tests/window/display.sh"
start_display "$work" 1600x1200 || die "$display_problem"
pids+=("$xvfb_pid" "$wm_pid")

point() { xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2)); }
# shows SHOT [OPTION]...: waits until the window shows the headless shot.
shows() {
  /usr/bin/python3 "$picture" wait 30 "$work/$1" "$window" "$work/last.xwd" "${@:2}" >/dev/null
}
# The pointer rests in the bottom-right corner, where only the tip of the arrow shows.
corner_tip=(--set 639,399,000000)

# measure_program PROGRAM: the three waits of one program, and its footprint.
measure_program() {
  echo "$1"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$1" --scale 2 --speed 1 \
    >"$work/program.out" 2>&1 </dev/null &
  program_pid=$!
  window=
  for _ in $(seq 50); do
    found=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^Laborion' \
      2>/dev/null | head -n1)
    [ -n "$found" ] && [ "$found" = "$window" ] && break
    window=$found
    sleep 0.3
  done
  [ -n "$window" ] || die "no window"

  point 639 399
  shows menu.png "${corner_tip[@]}" || die "the menu did not show"
  measure "idle on the menu"
  footprint "$program_pid" || die "the program ended"
  point 60 220
  xdotool click 1
  point 639 399
  # The pointer is hidden during the pass. The entry's cursor blinks over the shot: the
  # window matches it in the cursor's hidden phase.
  shows entry.png || die "the entry did not show"
  measure "waiting at a number entry"
  xdotool type 10
  xdotool key Return
  xdotool type 100
  xdotool key Return
  shows answers.png "${corner_tip[@]}" || die "the answers did not show"
  measure "polling after the answers"
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
}

for program in "${programs[@]}"; do measure_program "$program"; done
