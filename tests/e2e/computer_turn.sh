#!/usr/bin/env bash
# A match against the computer, in a real window under Xvfb, with the mouse: main menu -> Play -> 8-Ball ->
# Against the computer -> Play -> tap the intro. With this seed the computer breaks. Its turn must end in a
# shot that is decided: after its strike either the turn comes back to the human (a banner), or the
# computer plays on (its next strike). Waits on the program's log only.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

start_program "$program" --seed 2

wait_for 60 "screen: MainMenu shown$" "the main menu did not show"
start_match 0  # against the computer
wait_for 60 "screen: InGame shown$" "the intro did not lead to the table" "$acted_at"

wait_for 30 "banner: .*(CPU) breaks" "the computer was not announced as the breaker"
wait_for 60 "computer: .* shot" "the computer did not strike its break"
struck="$(grep -n "computer: .* shot" "$work/log" | head -n 1)"
line="${struck%%:*}"
# Decided: a banner after the strike (the turn passes, a foul, the groups, the frame) or its next strike.
wait_for 90 "banner: \|computer: .* shot" "the computer's shot was not decided" "$line"
decided="$(tail -n +"$((line + 1))" "$work/log" | grep -m 1 "banner: \|computer: .* shot" | sed 's/.*info: //')"
kill -0 "$pid" || fail "the program ended"
echo "ok: ${struck#*info: }; then $decided"
