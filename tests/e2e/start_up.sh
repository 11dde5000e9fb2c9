#!/usr/bin/env bash
# The program's start in a real window under Xvfb: the loading scene hands over to the game once, the
# music plays (SDL's disk audio driver writes the mixed sound to a file, which must not be silent), and
# ten taps on the menu's logo, not nine, switch the frame-rate readout on.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
set_up_run "$program"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_program "$program" --seed 4

# Prints how many 16-bit samples of the written sound are not silence (stereo, 44.1 kHz, native order).
loud_samples() {
  python3 - "$work/sound.raw" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()
samples = array.array("h")
samples.frombytes(data[: len(data) // 2 * 2])
print(sum(1 for s in samples if abs(s) > 64))
PY
}

wait_for 60 "scene 'Game' replaces 'Loading'" "the loading scene did not hand over to the game"

# A second of music is 88200 samples; wait for a few seconds' worth.
end=$((SECONDS + 60))
until [ -s "$work/sound.raw" ] && [ "$(loud_samples)" -ge 200000 ]; do keep_waiting "$end" "no music was heard"; done
echo "ok: music plays"

# Each tap returns once the program has taken it in, so the ninth has been counted when it is checked.
for _ in $(seq 1 9); do click_control Logo; done
! grep -q "hidden display: the frame-rate readout is on" "$work/log" || fail "nine taps on the logo revealed the frame rate"
click_control Logo
wait_for 30 "hidden display: the frame-rate readout is on" "ten taps on the logo did not reveal the frame rate"
[ "$(grep -c "replaces" "$work/log")" -eq 1 ] || fail "the scene was switched more than once"
echo "ok: the loading scene handed over once and the logo's taps revealed the frame rate"
