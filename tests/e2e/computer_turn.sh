#!/usr/bin/env bash
# A match against the computer, in a real window under Xvfb, with the mouse: main menu -> Play -> 8-Ball ->
# Against the computer -> Play -> tap the intro. With this seed the computer breaks. Its turn must end in a
# shot that is decided: after its strike either the turn comes back to the human (a banner), or the
# computer plays on (its next strike). Waits on the program's log and the window's pixels only.
set -euo pipefail
program="$1"
source "$(dirname "$0")/window.bash"
"$program" --seed 2 >"$work/log" 2>&1 &
pid=$!
find_window

pixel() {  # pixel <x> <y>: the window's colour there as "r g b"
  local p
  p="$(import -window "$window" -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)"
  echo "$((16#${p:1:2})) $((16#${p:3:2})) $((16#${p:5:2}))"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# click_to <x> <y> <screen> <what>: clicks until the screen has faded in (a missed click is clicked again).
click_to() {
  local before
  before="$(count "screen: $3 shown$")"
  for _ in 1 2 3 4 5; do
    click "$1" "$2"
    local end=$((SECONDS + 4))
    while [ $SECONDS -lt $end ]; do
      [ "$(count "screen: $3 shown$")" -gt "$before" ] && return 0
      sleep 0.2
    done
  done
  fail "$4"
}

is_brown() {  # is_brown <x> <y>: a brown card of the menus shows there
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  [ "$r" -ge 70 ] && [ "$r" -le 120 ] && [ "$g" -ge 40 ] && [ "$g" -le 80 ] && [ "$b" -le 50 ]
}
brown_at() {  # brown_at <x> <y> <what>: waits for a card there
  local end=$((SECONDS + 20))
  until is_brown "$1" "$2"; do
    [ $SECONDS -lt $end ] || fail "$3"
    sleep 0.2
  done
}

wait_for 30 "screen: MainMenu shown$" "the main menu did not show"
# Play slides the game types in; a click that lands before the menu takes input is made again.
for _ in 1 2 3 4 5; do
  click 565 340
  end=$((SECONDS + 3))
  while [ $SECONDS -lt $end ]; do
    is_brown 230 230 && break 2
    sleep 0.2
  done
done
brown_at 230 230 "Play did not show the game types"
click_to 296 230 PlayMenu "8-Ball did not ask who is playing"
brown_at 230 470 "the card of a match against the computer did not show"
click_to 368 370 MatchSetup "Against the computer did not open the match set-up"
click_to 568 570 Intro "Play did not start the match"
click_to 568 520 InGame "the intro did not lead to the table"

wait_for 30 "banner: .*(CPU) breaks" "the computer was not announced as the breaker"
wait_for 60 "computer: .* shot" "the computer did not strike its break"
struck="$(grep -n "computer: .* shot" "$work/log" | head -n 1)"
line="${struck%%:*}"
# Decided: a banner after the strike (the turn passes, a foul, the groups, the frame) or its next strike.
end=$((SECONDS + 90))
until tail -n +"$((line + 1))" "$work/log" | grep -q "banner: \|computer: .* shot"; do
  if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then fail "the computer's shot was not decided"; fi
  sleep 0.2
done
decided="$(tail -n +"$((line + 1))" "$work/log" | grep -m 1 "banner: \|computer: .* shot" | sed 's/.*info: //')"
kill -0 "$pid" || fail "the program ended"
echo "ok: ${struck#*info: }; then $decided"
