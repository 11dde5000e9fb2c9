#!/usr/bin/env bash
# Settings survive a restart, in a real window under Xvfb, with the mouse: open the settings, step the
# cloth to the fifth colour, make player 2 left-handed and leave with Escape: both are stored. A second
# run starts from them; stepping the cloth once more and ending the program while the settings still
# show stores that too.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

prefs="$FELTLINE_DATA_DIR/preferences.json"

stored_fail() {  # fails, showing what was stored
  [ -f "$prefs" ] && cat "$prefs" >&2
  fail "$1"
}

start() {  # runs the program and waits for its main menu
  start_program "$program" --seed 5
  wait_for 90 "ready: the main menu is up" "the game scene did not start"
  wait_for 60 "screen: MainMenu shown$" "the main menu did not show"
}

stop() {  # ends the program as a window close does, and waits for it
  kill -TERM "$pid"
  wait_exit 30 "the program did not end"
}

stored() {  # stored <key> <value>
  grep -Eq "\"$1\": $2(,|$)" "$prefs"
}

start
click_control MenuButton0 60  # Settings
wait_for 60 "screen: Settings shown$" "Settings did not open" "$acted_at"
click_control SettingsTab2    # the table's page
page=$acted_at
for _ in 1 2 3 4 5; do click_control ClothRow 30 "$page"; done  # the cloth, five steps on
click_control SettingsTab1    # the controls' page
click_control HandButton1 30 "$acted_at"  # player 2's hand
press Escape
wait_for 30 "settings: stored" "leaving the settings did not store them" "$acted_at"
stored clothColour 5 || stored_fail "the cloth was not stored"
stored handedness1 1 || stored_fail "player 2's hand was not stored"
# The settings are stored as they start to leave; the program is ended once the main menu is back.
wait_for 60 "screen: MainMenu shown$" "Escape did not go back to the main menu" "$acted_at"
stop
if grep -q "program ends on the settings" "$work/log"; then fail "ending on the main menu stored the settings again"; fi

start
click_control MenuButton0 60  # Settings
wait_for 60 "screen: Settings shown$" "Settings did not open" "$acted_at"
click_control SettingsTab2    # the table's page
click_control ClothRow 30 "$acted_at"  # one step on from the stored cloth
stop
grep -q "program ends on the settings" "$work/log" || fail "ending on the settings screen was not noticed"
stored clothColour 6 || stored_fail "the cloth chosen just before the end was not stored"
stored handedness1 1 || stored_fail "the stored hand did not come back"
stored launchCount 2 || stored_fail "the second run was not counted"
echo "ok: settings kept across a restart and at the program's end"
