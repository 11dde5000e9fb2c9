# Shared by the end-to-end scripts that play in a real window under Xvfb; sourced by them (not a test of
# its own). `start_session SEED` runs the calling script again inside Xvfb, then starts the program there
# with a fresh data folder and its log in "$work/log", and finds its window ("$window").
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {  # fail <what>: says so, shows the log and ends the test
  echo "FAIL: $1" >&2
  cat "$work/log" >&2
  exit 1
}

lines() { grep -c "$1" "$work/log" || true; }

wait_for() {  # wait_for <seconds> <pattern> <what> [count]: until the log holds count (1) lines of the pattern
  local end=$((SECONDS + $1)) want="${4:-1}"
  until [ "$(lines "$2")" -ge "$want" ]; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then fail "$3"; fi
    sleep 0.2
  done
}

start_session() {
  if [ -z "${E2E_INNER:-}" ]; then
    export E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$program"
  fi
  export FELTLINE_DATA_DIR="$work/data"
  export SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
  "$program" --seed "$1" >"$work/log" 2>&1 &
  pid=$!
  wait_for 60 "window:.*Core Profile" "the window did not open"
  window=""
  for _ in $(seq 1 40); do
    window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || fail "no feltline window"
}
