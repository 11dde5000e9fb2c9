#!/usr/bin/env bash
# Settings survive a restart, in a real window under Xvfb, with the mouse: open the settings, step the
# cloth to the fifth colour, make player 2 left-handed and leave with Escape: both are stored. A second
# run starts from them; stepping the cloth once more and ending the program while the settings still
# show stores that too.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/lib/desktop.sh"
prefs="$FELTLINE_DATA_DIR/preferences.json"

fail() {
  [ -f "$prefs" ] && cat "$prefs" >&2
  e2e_fail "$1"
}

start() {  # start <log>: runs the program and waits for its window
  e2e_log="$1"
  "$program" --seed 5 >"$e2e_log" 2>&1 &
  pid=$!
  find_window
  wait_for 90 "ready: the main menu is up" "the game scene did not start"
  sleep 4  # the camera glides to the menu
}

stop() {  # ends the program as a window close does, and waits for it
  kill -TERM "$pid"
  local end=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -ge $end ] && fail "the program did not end"
    sleep 0.2
  done
  pid=""
}

stored() {  # stored <key> <value>
  grep -Eq "\"$1\": $2(,|$)" "$prefs"
}

start "$work/log1"
click 426 439 2.5   # Settings
click 668 141 1.5   # the table's page
for _ in 1 2 3 4 5; do click 848 236 0.6; done  # the cloth, five steps on
click 468 141 1.5   # the controls' page
click 746 442 1     # player 2's hand
xdotool key --window "$window" Escape
wait_for 30 "settings: stored" "leaving the settings did not store them"
stored clothColour 5 || fail "the cloth was not stored"
stored handedness1 1 || fail "player 2's hand was not stored"
stop
if grep -q "program ends on the settings" "$e2e_log"; then fail "ending on the main menu stored the settings again"; fi

start "$work/log2"
click 426 439 2.5   # Settings
click 668 141 1.5   # the table's page
click 848 236 1     # one step on from the stored cloth
stop
grep -q "program ends on the settings" "$e2e_log" || fail "ending on the settings screen was not noticed"
stored clothColour 6 || fail "the cloth chosen just before the end was not stored"
stored handedness1 1 || fail "the stored hand did not come back"
stored launchCount 2 || fail "the second run was not counted"
echo "ok: settings kept across a restart and at the program's end"
