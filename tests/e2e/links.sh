#!/usr/bin/env bash
# The web side of the main menu, in a real window under Xvfb, with no network: the News button shows the
# promotion's error view, whose close button leaves the menu as it was; the More screen's link buttons
# hand their pages to the opener (a stand-in that records its arguments), one plain argument each, and a
# page that is no web address reaches no opener; the leaderboard view opens, and the back key closes it
# without leaving the screen.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

mkdir -p "$work/calls"
cat >"$work/opener" <<EOF
#!/bin/sh
out="$work/calls/\$\$"
{ echo "\$#"; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "\$out.part"
mv "\$out.part" "\$out"
EOF
chmod +x "$work/opener"

export FELTLINE_URL_OPENER="$work/opener"
export FELTLINE_BUILT_IN_LINK="https://rate.example/feltline"
export FELTLINE_PAGE_URL_A="https://pages.example/site"
export FELTLINE_PAGE_URL_B="https://pages.example/rules?x=1&y=2"
export FELTLINE_PAGE_URL_C="file:///etc/passwd"
export FELTLINE_PAGE_URL_D='https://pages.example/a;b$(id)`id`'
export FELTLINE_PAGE_URL_E="  https://pages.example/credits
"
unset FELTLINE_LINK_TEXT_URL FELTLINE_PROMOTION_URL
start_program "$program" --seed 3

# "gold", "green" or "other": the colour of one pixel of the window.
colour_at() {
  local pixel r g b
  pixel="$(pixel_at "$1" "$2")"
  r=$((16#${pixel:1:2})); g=$((16#${pixel:3:2})); b=$((16#${pixel:5:2}))
  if [ "$r" -ge 170 ] && [ "$g" -ge 130 ] && [ "$b" -le 120 ]; then echo gold
  elif [ "$g" -ge 70 ] && [ "$r" -le 60 ] && [ "$b" -le 90 ]; then echo green
  else echo other; fi
}
# Until the pixel at the control's centre (less a third of its width, off its caption) has the colour.
wait_colour() {  # wait_colour <control> <colour> <what> [<after line>]
  wait_control "$1" 60 "${4:-0}"
  local end=$((SECONDS + 30)) x=$((control_x - control_w / 3)) y=$control_y
  until [ "$(colour_at "$x" "$y")" = "$2" ]; do keep_waiting "$end" "$3 (pixel $(pixel_at "$x" "$y"))"; done
}

wait_for 90 "ready: the main menu is up" "the game scene did not start"
wait_for 60 "screen: MainMenu shown$" "the main menu did not show"
wait_colour PlayButton gold "the Play button is not where it should be"
play_x=$((control_x - control_w / 3)) play_y=$control_y
click_control NewsButton
wait_for 20 "promotion: could not be loaded" "the News button showed no error view" "$acted_at"
end=$((SECONDS + 30))
until [ "$(colour_at "$play_x" "$play_y")" = green ]; do keep_waiting "$end" "the error card does not cover the menu"; done
click_control PromoCardClose 30 "$acted_at"  # the card's close button
end=$((SECONDS + 30))
until [ "$(colour_at "$play_x" "$play_y")" = gold ]; do keep_waiting "$end" "the error card did not close"; done

click_control MenuButton3  # More
wait_for 60 "screen: MoreMenu shown$" "More did not open its screen" "$acted_at"
for button in LinkButton0 LinkButton1 LinkButton2 LinkButton3 LinkButton4 RateButton; do
  click_control "$button"  # the five pages, then the rating link
done
end=$((SECONDS + 20))
until [ "$(find "$work/calls" -type f ! -name '*.part' | wc -l)" -ge 5 ]; do
  keep_waiting "$end" "the opener was called $(find "$work/calls" -type f | wc -l) times, wanted 5"
done
got="$(cat "$work/calls"/* | paste - - | sort)"
want="$(printf '1\t%s\n' "https://pages.example/site" "https://pages.example/rules?x=1&y=2" \
  'https://pages.example/a;b$(id)`id`' "https://pages.example/credits" "https://rate.example/feltline" | sort)"
[ "$got" = "$want" ] || fail "the opener got:
$got
wanted:
$want"
grep -q "open link: refused (only http and https addresses are opened): file:///etc/passwd" "$work/log" ||
  fail "the file address was not refused"

click_control LeaderboardButton
wait_for 10 "leaderboard view shown" "the leaderboard view did not open" "$acted_at"
press Escape
wait_for 10 "leaderboard view closed" "the back key did not close the leaderboard view" "$acted_at"
# The More screen's buttons come to rest again where they were; had the key left the screen too, they
# would be on their way out (and the screen's move logged).
wait_colour RateButton gold "the back key left the More screen as well as the view" "$acted_at"
! tail -n "+$((acted_at + 1))" "$work/log" | grep -q "screen: " || fail "the back key left the More screen as well as the view"
kill -0 "$pid" || fail "the program ended"
echo "ok: error view shown and closed; five pages opened, the file address refused; the view closed alone"
