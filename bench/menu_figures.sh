#!/usr/bin/env bash
# bench/menu_figures.sh [feltline] [seconds]: runs the program on its main menu in a 1136x640 window under
# Xvfb for 10 s (or the given seconds) and prints its frames per second, CPU per frame (all threads, and
# the main thread's share, from the first frame shown on), launch to first frame, and the process's peak
# resident memory. Silent: no sound device is opened.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/release/app/feltline}"
seconds="${2:-10}"
[ -x "$program" ] || { echo "no program at $program (build first: scripts/build Release)" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# timeout sends SIGTERM, which SDL turns into a quit: the program ends its loop and logs its figures.
export SDL_AUDIODRIVER=dummy
export FELTLINE_DATA_DIR="$out/data"
xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/time -f "%M" -o "$out/time" \
    timeout -s TERM "$seconds" "$program" --seed 1 >"$out/log" 2>&1 || true
line="$(grep -a "frames in" "$out/log" | tail -1 || true)"
if [ -z "$line" ]; then
    echo "the program logged no figures; its log:" >&2
    cat "$out/log" >&2
    exit 1
fi
fps="$(sed -E 's/.* after the first: ([0-9.]+) a second.*/\1/' <<<"$line")"
cpu="$(sed -E 's/.* a second, ([0-9.]+) ms of CPU each.*/\1/' <<<"$line")"
main="$(sed -E 's/.* CPU each, ([0-9.]+) ms of it on the main thread.*/\1/' <<<"$line")"
first="$(grep -a "first frame shown" "$out/log" | sed -E 's/.*shown ([0-9.]+) s.*/\1/' || true)"
rss="$(tail -1 "$out/time")"
printf 'frames per second      %s\n' "$fps"
printf 'CPU per frame (ms)     %s\n' "$cpu"
printf 'main thread per frame  %s\n' "$main"
printf 'CPU use (%% of a core)  %.0f\n' "$(echo "$fps * $cpu / 10" | bc -l)"
printf 'first frame shown (s)  %s\n' "$first"
printf 'peak resident (MiB)    %.1f\n' "$(echo "$rss / 1024" | bc -l)"
