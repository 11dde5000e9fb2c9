#!/usr/bin/env bash
# Pausing, resuming and leaving a match, then quitting, in a real window under Xvfb with the mouse and the
# Escape key: main menu -> Play -> 8-Ball -> two players -> Play -> tap the intro; Escape twice in quick
# succession pauses once; Escape resumes; the Pause button pauses again; Quit match -> Yes leaves for the
# main menu; Escape there asks, Yes quits the program. A second start finds what the first one stored.
# Every step waits on the program's own log lines.
set -euo pipefail
program="$1"
source "$(dirname "$0")/window.bash"

start() {
  "$program" --seed 5 >"$work/log" 2>&1 &
  pid=$!
  find_window
  wait_for 90 "ready: the main menu is up" "the game scene did not start"
  # Keys go to the window under the pointer: there is no window manager.
  xdotool mousemove --window "$window" 1100 620
}
key() { xdotool key "$1"; }
# click_until <x> <y> <pattern>: clicks until one more line matches, as a person taps again when a
# screen was still on its way in.
click_until() {
  local before
  before="$(count "$3")"
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" "$1" "$2" click 1
    local end=$((SECONDS + 3))
    while [ $SECONDS -lt $end ]; do
      [ "$(count "$3")" -gt "$before" ] && return 0
      kill -0 "$pid" 2>/dev/null || fail "the program ended after a click at $1,$2"
      sleep 0.2
    done
  done
  fail "a click at $1,$2 did not lead to '$3'"
}

start
# The menus, to the first rack and its intro.
key Escape
wait_count 30 "screen: Dialog$" 1 "Escape on the main menu did not ask before quitting"
click_until 432 356 "screen: MainMenu$"          # No
click_until 565 340 "screen: MainMenu$"          # Play: the game types slide in
click_until 296 230 "screen: PlayMenu$"          # 8-Ball
click_until 768 370 "screen: MatchSetup$"        # two players
click_until 568 570 "screen: Intro$"             # Play
click_until 568 520 "screen: InGame$"            # tap anywhere
wait_count 30 "banner: .* breaks" 1 "the breaker was not announced"

# Escape twice before the pause menu is up: one pause, and it stays.
key Escape
key Escape
wait_count 30 "screen: Pause$" 1 "Escape did not open the pause menu"
[ "$(count "game paused")" -eq 1 ] || fail "the double press paused more than once"
[ "$(count "game resumed")" -eq 0 ] || fail "the double press turned the pause off again"

key Escape
wait_count 30 "game resumed" 1 "Escape on the pause menu did not resume"
[ "$(count "screen: InGame$")" -eq 2 ] || fail "resuming did not come back to the table"

click_until 50 60 "game paused"                 # the Pause button
wait_count 30 "screen: Pause$" 2 "the Pause button did not open the pause menu"
click_until 736 467 "screen: Dialog$"            # Quit match
click_until 703 372 "match left for the main menu"  # Yes
wait_count 30 "screen: MainMenu$" 3 "leaving the match did not end on the main menu"

key Escape
wait_count 30 "screen: Dialog$" 3 "Escape on the main menu did not ask before quitting"
click_until 703 356 "quitting"                  # Yes
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after quitting"
wait "$pid" || fail "the program ended with status $?"

stored="$work/data/preferences.json"
grep -q '"launchCount": 1' "$stored" || fail "the first run's launch was not stored"
names="$(grep -o '"playerName[01]": "[^"]*"' "$stored" | paste -sd ' ')"
[ -n "$names" ] || fail "the names stored at the rack are missing"

start
key Escape
wait_count 30 "screen: Dialog$" 1 "the second start did not reach its main menu"
click_until 703 356 "quitting"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
grep -q '"launchCount": 2' "$stored" || fail "the second launch was not counted on top of the first"
[ "$(grep -o '"playerName[01]": "[^"]*"' "$stored" | paste -sd ' ')" = "$names" ] || fail "the names did not survive"
echo "ok: paused once for a double press, resumed, left the match and quit twice; $names kept"
