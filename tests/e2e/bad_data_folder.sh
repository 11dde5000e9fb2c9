#!/usr/bin/env bash
# Whatever the data folder holds, feltline reaches the main menu; where it cannot keep settings it says so
# once in the log and shows the player a notice, and nothing stored is lost.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
cleanup() { chattr -i "$work"/*/ 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

notice="notice: Settings and statistics cannot be saved"
failures=0

# run NAME DATA_DIR [command prefix...]: 300 frames offscreen at fixed steps, past the loading scene; the
# log goes to $work/NAME.log (through a pipe, so that a file-size limit on the program does not stop its log).
run() {
  local name="$1" dir="$2"
  shift 2
  if ! FELTLINE_DATA_DIR="$dir" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 \
      "$@" "$program" --screenshot /dev/null --frames 300 --seed 7 2>&1 | cat >"$work/$name.log"; then
    echo "FAIL ($name): the program did not end by itself" >&2
    failures=$((failures + 1))
  fi
}
expect() {
  local name="$1" text="$2" count="${3:-1}"
  local seen
  seen=$(grep -cF -- "$text" "$work/$name.log" || true)
  if [ "$seen" -ne "$count" ]; then
    echo "FAIL ($name): '$text' logged $seen times, wanted $count" >&2
    sed 's/^/    /' "$work/$name.log" | head -20 >&2
    failures=$((failures + 1))
  else
    echo "ok ($name): '$text' x$count"
  fi
}
reaches_menu() { expect "$1" "ready: the main menu is up"; }

# A file where the folder should be, and a folder under a file (missing parents that cannot be made).
printf 'x' >"$work/plain"
run file-in-place "$work/plain"
reaches_menu file-in-place
expect file-in-place "$notice"
run under-a-file "$work/plain/deeper/feltline"
reaches_menu under-a-file
expect under-a-file "$notice"

# A folder that takes no new files (immutable, so that root is refused too): its file stays as it was.
mkdir "$work/frozen"
printf '{"format":"feltline-preferences","version":1,"int":{"launchCount":4}}' >"$work/frozen/preferences.json"
cp "$work/frozen/preferences.json" "$work/frozen.before"
if chattr +i "$work/frozen" 2>/dev/null; then
  run immutable "$work/frozen"
  chattr -i "$work/frozen"
  reaches_menu immutable
  expect immutable "$notice"
  cmp -s "$work/frozen/preferences.json" "$work/frozen.before" || { echo "FAIL (immutable): the file changed" >&2; failures=$((failures + 1)); }
else
  echo "skip (immutable): chattr is not allowed here"
fi

# A file whose version has another type is set aside, and the next start is clean.
mkdir "$work/typed"
printf '{"format":"feltline-preferences","version":"1","int":{"launchCount":4}}' >"$work/typed/preferences.json"
run typed "$work/typed"
reaches_menu typed
expect typed "kept as preferences.json.bad-"
run typed-again "$work/typed"
reaches_menu typed-again
expect typed-again "kept as" 0

# A FIFO in the file's place must not hold the start.
mkdir "$work/fifo"
mkfifo "$work/fifo/preferences.json"
run fifo "$work/fifo"
reaches_menu fifo
expect fifo "not a regular file"

# Values that would break the aim or overflow.
mkdir "$work/values"
printf '{"format":"feltline-preferences","version":1,"int":{"launchCount":2147483647},"float":{"aimSensitivity":"inf","musicVolume":1e38}}' \
  >"$work/values/preferences.json"
run values "$work/values"
reaches_menu values
expect values "'aimSensitivity' holds inf"
expect values "'musicVolume' holds"
grep -q '"launchCount": 2147483647' "$work/values/preferences.json" || { echo "FAIL (values): the launch count moved" >&2; failures=$((failures + 1)); }

# A full disk (no file may grow): the start goes on, and the player is told.
mkdir "$work/full"
run full-disk "$work/full" bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' full
reaches_menu full-disk
expect full-disk "$notice"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "ok: every data folder reached the main menu"
