# Shared by the end-to-end scripts (sourced, so not a test of its own): runs the calling script again
# inside xvfb-run, gives the program a fresh data folder and a silent sound device, and waits on the
# program's log lines. The caller sets `program`, starts it with its output in "$work/log" and its
# process id in `pid`.
if [ -z "${E2E_INNER:-}" ]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$(realpath "$0")" "$@"
fi

work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export FELTLINE_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

fail() {
  echo "FAIL: $1" >&2
  cat "$work/log" >&2
  exit 1
}
# The number of log lines that match.
count() { grep -c -- "$1" "$work/log" || true; }
wait_count() {  # wait_count <seconds> <pattern> <at least> <what>
  local end=$((SECONDS + $1))
  until [ "$(count "$2")" -ge "$3" ]; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then fail "$4"; fi
    sleep 0.2
  done
}
wait_for() { wait_count "$1" "$2" 1 "$3"; }  # wait_for <seconds> <pattern> <what>
# Waits for the window to open and sets `window`.
find_window() {
  wait_for 60 "window:.*Core Profile" "the window did not open"
  window=""
  for _ in $(seq 1 40); do
    window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.25
  done
  [ -n "$window" ] || fail "no feltline window"
}
