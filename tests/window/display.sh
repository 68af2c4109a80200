# Sourced by the real-window scripts: a virtual X server with a window manager.
#
# start_display WORK WIDTHxHEIGHT starts Xvfb at that size and Openbox on it, exports DISPLAY
# and sets `xvfb_pid` and `wm_pid`; it returns 1, with `display_problem` saying why, when
# either did not start. Logs go to WORK/xvfb.log and WORK/openbox.log.

# True while the process runs (a child that has ended but is not reaped yet counts as ended).
running() {
  [ -e "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# wait_for_file TEST FILE PID TENTHS: waits up to TENTHS tenths of a second until `test TEST
# FILE` holds (-e: there, -s: there and not empty), giving up early when PID has ended.
wait_for_file() {
  local check=$1 file=$2 pid=$3 tenths=$4
  for _ in $(seq "$tenths"); do
    test "$check" "$file" && return 0
    running "$pid" || break
    sleep 0.1
  done
  test "$check" "$file"
}

start_display() {
  local work=$1 size=$2
  rm -f "$work/display" "$work/wm-ready"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  if ! wait_for_file -s "$work/display" "$xvfb_pid" 100; then
    display_problem="Xvfb did not start: $(tail -n 5 "$work/xvfb.log")"
    return 1
  fi
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  # Openbox runs its --startup command once it has finished starting. It names itself to
  # wmctrl earlier, and a window mapped in between may never be shown: on a machine's first
  # run, while Openbox fills the font cache, that takes long enough to lose the first window.
  openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  if ! wait_for_file -e "$work/wm-ready" "$wm_pid" 200; then
    display_problem="the window manager did not start: $(tail -n 5 "$work/openbox.log")"
    return 1
  fi
}
