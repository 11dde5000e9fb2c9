#!/usr/bin/env bash
# bench/play_figures.sh [feltline]: plays the end-to-end break (tests/e2e/play_break.sh: the main menu, the
# set-up, a break and a soft shot, with the mouse, under Xvfb) and prints the program's peak resident memory
# over the whole run. Silent: no sound device is opened.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/release/app/feltline}")"
[ -x "$program" ] || { echo "no program at $program (build first: scripts/build Release)" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The script starts "its program" and ends it by its process id: this stand-in runs the real one beside a
# reader of the kernel's high-water mark, so the figure is taken however the run ends.
cat >"$out/program" <<WRAP
#!/usr/bin/env bash
"$program" "\$@" &
child=\$!
read_peak() { grep VmHWM /proc/\$child/status 2>/dev/null | awk '{print \$2}' > "$out/peak.new" && [ -s "$out/peak.new" ] && mv "$out/peak.new" "$out/peak"; }
trap 'read_peak; kill -TERM \$child; wait \$child; exit 0' TERM INT
while kill -0 \$child 2>/dev/null; do
  read_peak
  sleep 0.2 & wait \$!
done
WRAP
chmod +x "$out/program"
bash "$root/tests/e2e/play_break.sh" "$out/program" >"$out/result" 2>&1 || { cat "$out/result" >&2; exit 1; }
tail -n 1 "$out/result"
printf 'peak resident through play (MiB)  %.1f\n' "$(echo "$(cat "$out/peak") / 1024" | bc -l)"
