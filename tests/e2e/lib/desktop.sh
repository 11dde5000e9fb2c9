# Shared by the end-to-end scripts, sourced once `program` and `work` are set: runs the calling script
# again under Xvfb when it is not there yet, gives the program a data folder of its own and a silent
# sound device, and holds the helpers for its log and window.
if [ -z "${E2E_INNER:-}" ]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$program"
fi

export FELTLINE_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

e2e_log="$work/log"  # the program's log, which wait_for reads; a script running it twice points it anew

e2e_fail() {  # e2e_fail <what>: says what went wrong, shows the log and ends the script
  echo "FAIL: $1" >&2
  cat "$e2e_log" >&2
  exit 1
}

wait_for() {  # wait_for <seconds> <pattern> <what>: until the log holds the pattern, while the program runs
  local end=$((SECONDS + $1))
  until grep -q "$2" "$e2e_log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then e2e_fail "$3"; fi
    sleep 0.5
  done
}

find_window() {  # waits for the program's window to open and sets `window`
  wait_for 60 "window:.*Core Profile" "the window did not open"
  window=""
  for _ in $(seq 1 40); do
    window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || e2e_fail "no feltline window"
}

click() {  # click <x> <y> <settle seconds>, in window pixels
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$3"
}
