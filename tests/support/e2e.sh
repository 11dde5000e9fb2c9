# Shared by the end-to-end scripts (sourced): they set $work (with the program's log in $work/log) and
# $pid (the program) before using the helpers after under_xvfb.

under_xvfb() {  # under_xvfb <arguments>: runs the calling script again inside its own Xvfb display, once
  if [ -z "${E2E_INNER:-}" ]; then
    export E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
  fi
}

fail() {  # fail <what>: says what went wrong, shows the program's log and ends the script
  echo "FAIL: $1" >&2
  cat "$work/log" >&2
  exit 1
}

wait_for() {  # wait_for <seconds> <pattern> <what>: until the log holds the pattern
  local end=$((SECONDS + $1))
  until grep -q "$2" "$work/log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then fail "$3"; fi
    sleep 0.2
  done
}

find_window() {  # sets $window to the program's window, once its GL context is up
  wait_for 60 "window:.*Core Profile" "the window did not open"
  window=""
  for _ in $(seq 1 40); do
    window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && return 0
    sleep 0.5
  done
  fail "no feltline window"
}

click() {  # click <x> <y> <settle seconds>, in window pixels
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$3"
}
