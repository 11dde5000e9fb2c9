#!/usr/bin/env bash
# A match against the computer, in a real window under Xvfb, with the mouse: main menu -> Play -> 8-Ball ->
# Against the computer -> Play -> tap the intro. With this seed the computer breaks. Its turn must end in a
# shot that is decided: after its strike either the turn comes back to the human (a banner), or the
# computer plays on (its next strike). Waits on the program's log only.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
under_xvfb "$program"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

export FELTLINE_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
start_program "$program" --seed 2

wait_for 60 "screen: MainMenu shown$" "the main menu did not show"
click_control PlayButton
click_control GameType0 60 "$acted_at"  # 8-Ball
click_control PlayMode0 60 "$acted_at"  # against the computer
click_control MatchPlayButton 60 "$acted_at"
wait_for 60 "screen: Intro shown$" "Play did not start the match" "$acted_at"
window_size
tap $((window_w / 2)) $((window_h * 3 / 4))  # anywhere, to start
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
