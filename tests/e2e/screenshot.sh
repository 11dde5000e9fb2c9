#!/usr/bin/env bash
# feltline writes frame 60 as a PNG with no display at all (SDL's offscreen driver) and in a real X
# window under Xvfb; both pictures are whole, drawn, and the same.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Reads the PNG (8-bit RGB or RGBA, as the program writes it) and prints "width height colours", the
# number of distinct colours in it; fails when the file is not such a PNG.
png_facts() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{sys.argv[1]} is not a PNG")
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
width, height, depth, colour, _, _, interlace = header
if depth != 8 or colour not in (2, 6) or interlace:
    sys.exit("unexpected PNG layout")
bpp = 3 if colour == 2 else 4
raw, stride = zlib.decompress(idat), width * bpp
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = previous[i], previous[i - bpp] if i >= bpp else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    previous = line
colours = {row[i:i + 3] for row in rows for i in range(0, stride, bpp)}
print(width, height, len(colours))
PY
}

check() {
  local file="$1" label="$2"
  [ -s "$file" ] || { echo "FAIL ($label): no screenshot written" >&2; exit 1; }
  local width height colours
  read -r width height colours < <(png_facts "$file")
  [ "$width $height" = "1136 640" ] || { echo "FAIL ($label): size is ${width}x$height, wanted 1136x640" >&2; exit 1; }
  # Shading alone gives hundreds of colours; an empty or failed frame has one or two.
  [ "$colours" -ge 50 ] || { echo "FAIL ($label): only $colours colours: nothing was drawn" >&2; exit 1; }
  echo "ok ($label): ${width}x$height, $colours colours"
}

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --screenshot "$work/offscreen.png" --frames 60 --seed 7
check "$work/offscreen.png" offscreen

# Xvfb puts its pointer in the middle of the screen, over the window: a control under it would show
# its hover colour, which the offscreen run has no pointer for. The pointer is parked in a corner first.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'xdotool mousemove 0 0 && exec "$@"' run "$program" --screenshot "$work/xvfb.png" --frames 60 --seed 7
check "$work/xvfb.png" Xvfb

cmp -s "$work/offscreen.png" "$work/xvfb.png" || { echo "FAIL: the two screenshots differ" >&2; exit 1; }
echo "ok: both pictures are the same"
