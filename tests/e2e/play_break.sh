#!/usr/bin/env bash
# A person's first break, in a real window under Xvfb, with the mouse: main menu -> Play -> 8-Ball ->
# two players -> Play -> tap the intro -> Done with the cue ball in hand -> a drag stroke. The break must be
# decided (a second banner after the breaker's). Then the next player nudges the cue ball softly, which
# is a foul whatever it meets (no ball, or no cushion after the contact): the breaker is told it is their
# turn and has the cue ball in hand, with its Done button on show.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

start_program "$program" --seed 3
wait_for 60 "scene 'Game' replaces" "the loading scene did not hand over to the game"

mark=$(log_lines)
wait_for 60 "screen: MainMenu shown" "the main menu did not arrive" "$mark"
start_match 1 "$mark"  # two players
wait_for 60 "banner: .* breaks" "the breaker was not announced" "$acted_at"
breaker="$(grep -m 1 "banner: .* breaks" "$work/log" | sed 's/.*banner: //; s/ breaks$//')"

# The banner slides away and hands the cue ball to the breaker.
click_control BallInHandDone 60 "$acted_at"

# The drag stroke: press on the cue ball, pull down, sweep forward and let go.
wait_control CueBall 60 "$acted_at"
x=$control_x y=$control_y
drag 0.04 "$x" "$y" "$x" $((y + 20)) "$x" $((y + 40)) "$x" $((y + 60)) "$x" $((y + 80)) "$x" $((y + 100)) \
  "$x" $((y + 120)) pause=0.02 "$x" $((y + 80)) "$x" $((y + 40)) "$x" "$y" "$x" $((y - 40))
struck=$acted_at

wait_for 60 "banner: " "the break was not decided" "$struck"
decided="$(tail -n "+$((struck + 1))" "$work/log" | grep "banner: " | tail -n 1 | sed 's/.*banner: //')"
case "$decided" in
  *"'s turn") ;;
  *) echo "ok: $decided (the break did not pass the turn: nothing more to play)"; exit 0 ;;
esac

# The turn banner slides away; the next player's cue ball is offered where the balls came to rest (it
# went while they rolled, so a line after the stroke is the new place).
wait_banner_away 60 "the turn banner stayed"
wait_control CueBall 60 "$struck"
x=$control_x y=$control_y
drag 0.05 "$x" "$y" "$x" $((y + 5)) "$x" $((y + 10)) "$x" $((y + 15)) \
  "$x" $((y + 12)) "$x" $((y + 9)) "$x" $((y + 6)) "$x" $((y + 3))
mark=$acted_at

wait_for 60 "banner: .*$breaker's turn" "the soft shot gave no turn back to $breaker" "$mark"
fouled="$(tail -n "+$((mark + 1))" "$work/log" | grep "banner: " | sed 's/.*banner: //' | paste -sd '|')"
# The banner slides away; the placement stays.
wait_banner_away 60 "the foul's banner stayed"
wait_control BallInHandDone 60 "$mark"
# The Done button's gold, left of its caption.
pixel="$(pixel_at $((control_x - control_w / 3)) "$control_y")"
r=$((16#${pixel:1:2})); g=$((16#${pixel:3:2})); b=$((16#${pixel:5:2}))
if [ "$r" -lt 170 ] || [ "$g" -lt 130 ] || [ "$b" -gt 130 ]; then
  import -window "$window" "$work/in_hand.png" 2>/dev/null || true
  fail "no Done button for the ball in hand after: $fouled (pixel $pixel)"
fi
kill -0 "$pid" || fail "the program ended"
echo "ok: $decided; then $fouled with the cue ball in hand"
