#!/usr/bin/env bash
# Pausing, resuming and leaving a match, then quitting, in a real window under Xvfb with the mouse and the
# Escape key: main menu -> Play -> 8-Ball -> two players -> Play -> tap the intro; Escape twice in quick
# succession pauses once; Escape resumes; the Pause button pauses again; Quit match -> Yes leaves for the
# main menu; Escape there asks, Yes quits the program. A second start finds what the first one stored.
# Every step waits on the program's own log lines: a screen's move is seen at its midpoint ("screen: X"),
# and a click waits for its control to come to rest; keys wait for a screen that has fully arrived.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

start() {
  start_program "$program" --seed 5
  wait_for 90 "ready: the main menu is up" "the game scene did not start"
  wait_for 60 "screen: MainMenu shown$" "the main menu did not show"
}
count() { grep -c -- "$1" "$work/log" || true; }
stored="$work/data/preferences.json"
names_stored() { grep -o '"playerName[01]": "[^"]*"' "$stored" | paste -sd ' '; }

start
# The menus, to the first rack and its intro.
press Escape
wait_for 30 "screen: Dialog$" "Escape on the main menu did not ask before quitting" "$acted_at"
click_control DialogCancelButton 30 "$acted_at"  # No
wait_for 30 "screen: MainMenu$" "No did not go back to the main menu" "$acted_at"
start_match 1 "$acted_at"                       # two players
wait_for 60 "screen: InGame$" "the intro did not lead to the table" "$acted_at"
wait_for 30 "banner: .* breaks" "the breaker was not announced" "$acted_at"

# Escape twice before the pause menu is up: one pause, and it stays.
press Escape Escape
wait_for 30 "screen: Pause shown$" "Escape did not open the pause menu" "$acted_at"
[ "$(count "game paused")" -eq 1 ] || fail "the double press paused more than once"
[ "$(count "game resumed")" -eq 0 ] || fail "the double press turned the pause off again"

press Escape
wait_for 30 "game resumed" "Escape on the pause menu did not resume" "$acted_at"
wait_for 30 "screen: InGame$" "resuming did not come back to the table" "$acted_at"

click_control PauseButton 60 "$acted_at"         # the Pause button on the table
wait_for 30 "game paused" "the Pause button did not pause" "$acted_at"
wait_for 30 "screen: Pause$" "the Pause button did not open the pause menu" "$acted_at"
click_control PauseButton5 30 "$acted_at"        # Quit match
wait_for 30 "screen: Dialog$" "Quit match did not ask" "$acted_at"
click_control DialogConfirmButton 30 "$acted_at"  # Yes
wait_for 30 "match left for the main menu" "Yes did not leave the match" "$acted_at"
wait_for 30 "screen: MainMenu shown$" "leaving the match did not end on the main menu" "$acted_at"

press Escape
wait_for 30 "screen: Dialog$" "Escape on the main menu did not ask before quitting" "$acted_at"
click_control DialogConfirmButton 30 "$acted_at"  # Yes
wait_for 30 "quitting" "Yes did not quit" "$acted_at"
wait_exit 30 "the program did not end after quitting"

grep -q '"launchCount": 1' "$stored" || fail "the first run's launch was not stored"
names="$(names_stored)"
[ -n "$names" ] || fail "the names stored at the rack are missing"

start
press Escape
wait_for 30 "screen: Dialog$" "the second start did not reach its main menu" "$acted_at"
click_control DialogConfirmButton 30 "$acted_at"
wait_for 30 "quitting" "Yes did not quit the second run" "$acted_at"
wait_exit 30 "the second run did not end after quitting"
grep -q '"launchCount": 2' "$stored" || fail "the second launch was not counted on top of the first"
[ "$(names_stored)" = "$names" ] || fail "the names did not survive"
echo "ok: paused once for a double press, resumed, left the match and quit twice; $names kept"
