#!/usr/bin/env bash
# The web side of the main menu, in a real window under Xvfb, with no network: the News button shows the
# promotion's error view, whose close button leaves the menu as it was; the More screen's link buttons
# hand their pages to the opener (a stand-in that records its arguments), one plain argument each, and a
# page that is no web address reaches no opener; the leaderboard view opens, and the back key closes it
# without leaving the screen.
set -euo pipefail
program="$1"
# shellcheck source=../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
under_xvfb "$program"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/calls"
cat >"$work/opener" <<EOF
#!/bin/sh
out="$work/calls/\$\$"
{ echo "\$#"; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "\$out.part"
mv "\$out.part" "\$out"
EOF
chmod +x "$work/opener"

export FELTLINE_DATA_DIR="$work/data"
export FELTLINE_URL_OPENER="$work/opener"
export FELTLINE_BUILT_IN_LINK="https://rate.example/feltline"
export FELTLINE_PAGE_URL_A="https://pages.example/site"
export FELTLINE_PAGE_URL_B="https://pages.example/rules?x=1&y=2"
export FELTLINE_PAGE_URL_C="file:///etc/passwd"
export FELTLINE_PAGE_URL_D='https://pages.example/a;b$(id)`id`'
export FELTLINE_PAGE_URL_E="  https://pages.example/credits
"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER FELTLINE_LINK_TEXT_URL FELTLINE_PROMOTION_URL
"$program" --seed 3 >"$work/log" 2>&1 &
pid=$!

find_window

# "gold", "green" or "other": the colour of one pixel of the window.
colour_at() {
  local pixel r g b
  pixel="$(import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)"
  r=$((16#${pixel:1:2})); g=$((16#${pixel:3:2})); b=$((16#${pixel:5:2}))
  if [ "$r" -ge 170 ] && [ "$g" -ge 130 ] && [ "$b" -le 120 ]; then echo gold
  elif [ "$g" -ge 70 ] && [ "$r" -le 60 ] && [ "$b" -le 90 ]; then echo green
  else echo other; fi
}

wait_for 90 "ready: the main menu is up" "the game scene did not start"
sleep 4                                   # the camera glides to the menu
[ "$(colour_at 500 340)" = gold ] || fail "the Play button is not where it should be"
click 1060 565 0                          # News
wait_for 20 "promotion: could not be loaded" "the News button showed no error view"
sleep 1
[ "$(colour_at 500 340)" = green ] || fail "the error card does not cover the menu"
click 771 215 1                           # the card's close button
[ "$(colour_at 500 340)" = gold ] || fail "the error card did not close"

click 703 527 2                           # More
for at in "380 241" "756 241" "380 325" "756 325" "380 409" "756 409"; do
  # shellcheck disable=SC2086
  click $at 0.3                           # the five pages, then the rating link
done
end=$((SECONDS + 20))
until [ "$(find "$work/calls" -type f ! -name '*.part' | wc -l)" -ge 5 ]; do
  [ $SECONDS -lt $end ] || fail "the opener was called $(find "$work/calls" -type f | wc -l) times, wanted 5"
  sleep 0.2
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

click 380 493 0                           # Leaderboards
wait_for 10 "leaderboard view shown" "the leaderboard view did not open"
xdotool key --window "$window" Escape
wait_for 10 "leaderboard view closed" "the back key did not close the leaderboard view"
sleep 2
[ "$(colour_at 756 420)" = gold ] || fail "the back key left the More screen as well as the view"
kill -0 "$pid" || fail "the program ended"
echo "ok: error view shown and closed; five pages opened, the file address refused; the view closed alone"
