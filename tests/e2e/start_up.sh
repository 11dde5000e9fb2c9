#!/usr/bin/env bash
# The program's start in a real window under Xvfb: the loading scene hands over to the game once, the
# music plays (SDL's disk audio driver writes the mixed sound to a file, which must not be silent), and
# ten taps on the menu's logo switch the frame-rate readout on.
set -euo pipefail
program="$1"
source "$(dirname "$0")/support.bash"
under_xvfb "$program"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

export FELTLINE_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
unset SDL_VIDEODRIVER
"$program" --seed 4 >"$work/log" 2>&1 &
pid=$!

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

wait_for 60 "window:.*Core Profile" "the window did not open"
wait_for 60 "scene 'Game' replaces 'Loading'" "the loading scene did not hand over to the game"
window="$(xdotool search --name feltline 2>/dev/null | head -n 1 || true)"
[ -n "$window" ] || { echo "FAIL: no feltline window" >&2; exit 1; }

# A second of music is 88200 samples; wait for a few seconds' worth.
end=$((SECONDS + 60))
until [ -s "$work/sound.raw" ] && [ "$(loud_samples)" -ge 200000 ]; do
  if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: no music was heard" >&2
    cat "$work/log" >&2
    exit 1
  fi
  sleep 0.5
done
echo "ok: music plays"

# The menu is up once the camera has glided in; tap the logo until the readout comes on.
for _ in $(seq 1 240); do
  xdotool mousemove --window "$window" 568 110 click 1
  grep -q "hidden display: the frame-rate readout is on" "$work/log" && break
  sleep 0.25
done
wait_for 5 "hidden display: the frame-rate readout is on" "ten taps on the logo did not reveal the frame rate"
[ "$(grep -c "replaces" "$work/log")" -eq 1 ] || { echo "FAIL: the scene was switched more than once" >&2; exit 1; }
echo "ok: the loading scene handed over once and the logo's taps revealed the frame rate"
