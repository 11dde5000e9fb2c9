#!/usr/bin/env bash
# A person's first break, in a real window under Xvfb, with the mouse: main menu -> Play -> 8-Ball ->
# two players -> Play -> tap the intro -> Done with the cue ball in hand -> a drag stroke. The break must be
# decided (a second banner after the breaker's). Then the next player nudges the cue ball softly, which
# is a foul whatever it meets (no ball, or no cushion after the contact): the breaker is told it is their
# turn and has the cue ball in hand, with its Done button on show.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ -z "${E2E_INNER:-}" ]; then
  export E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$program"
fi

export FELTLINE_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
"$program" --seed 3 >"$work/log" 2>&1 &
pid=$!

wait_for() {  # wait_for <seconds> <pattern> <what>
  local end=$((SECONDS + $1))
  until grep -q "$2" "$work/log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "FAIL: $3" >&2
      cat "$work/log" >&2
      exit 1
    fi
    sleep 0.5
  done
}

wait_for 60 "window:.*Core Profile" "the window did not open"
window=""
for _ in $(seq 1 40); do
  window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "FAIL: no feltline window" >&2; exit 1; }

click() {  # click <x> <y> <settle seconds>, in window pixels
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$3"
}

sleep 4                 # the camera glides to the menu
click 565 340 2         # Play
click 296 230 2         # 8-Ball
click 768 370 2         # Two players
click 568 570 3         # Play: the rack is set up, the intro shows
click 568 520 1         # tap anywhere to start
wait_for 30 "banner: .* breaks" "the breaker was not announced"
sleep 9                 # the banner rests and slides away; the cue ball is in hand
click 568 512 3         # Done

# The drag stroke: press behind the cue ball, pull down, sweep forward and let go.
xdotool mousemove --window "$window" 568 460 mousedown 1
for y in 480 500 520 540 560 580; do xdotool mousemove --window "$window" 568 "$y"; sleep 0.04; done
for y in 540 500 460 420; do xdotool mousemove --window "$window" 568 "$y"; sleep 0.02; done
xdotool mouseup 1

end=$((SECONDS + 60))
until [ "$(grep -c "banner: " "$work/log")" -ge 2 ]; do
  if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the break was not decided" >&2
    cat "$work/log" >&2
    exit 1
  fi
  sleep 0.5
done
decided="$(grep "banner: " "$work/log" | tail -n 1 | sed 's/.*banner: //')"
breaker="$(grep -m 1 "banner: .* breaks" "$work/log" | sed 's/.*banner: //; s/ breaks$//')"
case "$decided" in
  *"'s turn") ;;
  *) echo "ok: $decided (the break did not pass the turn: nothing more to play)"; exit 0 ;;
esac

sleep 6  # the turn banner rests and slides away
xdotool mousemove --window "$window" 568 460 mousedown 1
for y in 465 470 475; do xdotool mousemove --window "$window" 568 "$y"; sleep 0.05; done
for y in 472 469 466 463; do xdotool mousemove --window "$window" 568 "$y"; sleep 0.05; done
xdotool mouseup 1

wait_for 60 "banner: .*$breaker's turn" "the soft shot gave no turn back to $breaker"
fouled="$(grep "banner: " "$work/log" | sed 's/.*banner: //' | tail -n +3 | paste -sd '|')"
sleep 6  # the banner slides away; the placement stays
# The Done button's gold, left of its caption.
pixel="$(import -window "$window" -crop 1x1+500+512 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)"
r=$((16#${pixel:1:2})); g=$((16#${pixel:3:2})); b=$((16#${pixel:5:2}))
if [ "$r" -lt 170 ] || [ "$g" -lt 130 ] || [ "$b" -gt 130 ]; then
  import -window "$window" "$work/in_hand.png" 2>/dev/null || true
  echo "FAIL: no Done button for the ball in hand after: $fouled (pixel $pixel)" >&2
  exit 1
fi
kill -0 "$pid" || { echo "FAIL: the program ended" >&2; exit 1; }
echo "ok: $decided; then $fouled with the cue ball in hand"
