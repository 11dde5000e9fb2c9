# Shared by the end-to-end scripts: sourced, not run. The caller sets `work` (its folder; the program's
# log goes to $work/log) before it starts the program with start_program.
#
# How a script waits and clicks: never by the clock, never at a guessed point. start_program runs the
# program with FELTLINE_LOG_CONTROLS=1, so that besides its usual lines ("scene 'Game' replaces ...",
# "screen: <name> shown" once a screen has finished arriving, "banner: <text>" and "banner slid away:
# <text>") it logs "control: <name> at <x> <y> size <w> <h>" (window pixels) whenever a control a click
# can reach has come to rest, and "control: <name> gone" as soon as it cannot be reached there; the cue
# ball is reported as the control CueBall while a person can start a drag stroke on it. So wait for the
# line that says the program is ready (wait_for, looking only at the lines logged after the action that
# brings it about: `acted_at` or log_lines taken before it), and click controls by their object name
# (click_control, which waits for the control's latest line to say where it is; names are in the screen
# builders and content/vocabulary/names.h). Clicks and drags return once the program has taken them in
# ("pointer: ..." lines). A sleep belongs only inside a gesture (the pace of a drag); any other loop polls
# for a log line or a pixel and fails at a time limit, so the script passes however slowly a loaded
# machine runs it.

# Runs the calling script again inside a fresh Xvfb display, once.
under_xvfb() {
  if [ -z "${E2E_INNER:-}" ]; then
    export E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
  fi
}

# Runs the calling script again under Xvfb, once, then gives it a folder of its own (`work`, removed at
# the end with the program stopped) and the program a fresh data folder and a silent sound device.
set_up_run() {  # set_up_run <the script's arguments>
  under_xvfb "$@"
  work="$(mktemp -d)"
  trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
  export FELTLINE_DATA_DIR="$work/data"
  export SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

fail() {  # fail <what>: says why, shows the program's log and ends the script
  echo "FAIL: $1" >&2
  [ -f "$work/log" ] && cat "$work/log" >&2
  exit 1
}

log_lines() {  # the number of lines logged so far; pass it to the waits to look only at later lines
  wc -l <"$work/log"
}

# Starts `program args...` with its log in $work/log, sets `pid`, and waits for its window (`window`).
start_program() {
  FELTLINE_LOG_CONTROLS=1 "$@" >"$work/log" 2>&1 &
  pid=$!
  wait_for 60 "window:.*Core Profile" "the window did not open"
  local end=$((SECONDS + 30))
  window=""
  until window="$(xdotool search --name feltline 2>/dev/null | head -n 1)" && [ -n "$window" ]; do
    [ $SECONDS -lt $end ] || fail "no feltline window"
    sleep 0.25
  done
}

# Fails when the time is up or the program has ended.
keep_waiting() {  # keep_waiting <end> <what>
  if [ $SECONDS -ge "$1" ] || ! kill -0 "$pid" 2>/dev/null; then fail "$2"; fi
  sleep 0.1
}

wait_for() {  # wait_for <seconds> <pattern> <what> [<after line>]: until a line matching <pattern> is logged
  local end=$((SECONDS + $1)) after="${4:-0}"
  # grep -c reads to the end: an early exit would break the pipe, which pipefail counts as a failure.
  until [ "$(tail -n "+$((after + 1))" "$work/log" | grep -c -- "$2")" -gt 0 ]; do keep_waiting "$end" "$3"; done
}

# Sets control_x, control_y (its centre) and control_w, control_h from the control's latest line, if that
# says where it is (and comes after line <after>); fails otherwise.
control_place() {  # control_place <name> [<after line>]
  local line
  line="$(tail -n "+$((${2:-0} + 1))" "$work/log" | grep -F "control: $1 " | tail -n 1)" || true
  local place='control: [^ ]+ at (-?[0-9]+) (-?[0-9]+) size ([0-9]+) ([0-9]+)$'
  [[ "$line" =~ $place ]] || return 1
  control_x="${BASH_REMATCH[1]}" control_y="${BASH_REMATCH[2]}"
  control_w="${BASH_REMATCH[3]}" control_h="${BASH_REMATCH[4]}"
}

wait_control() {  # wait_control <name> [<seconds>] [<after line>]: until the control can be clicked
  local end=$((SECONDS + ${2:-60}))
  until control_place "$1" "${3:-0}"; do keep_waiting "$end" "no control $1 to click"; done
}

# The actions below set `acted_at`, the number of lines logged just before they acted: what the action
# brings about is logged after it, however fast the program answers.
click_control() {  # click_control <name> [<seconds>] [<after line>]: waits for the control, then clicks it
  wait_control "$@"
  tap "$control_x" "$control_y"
}

tap() {  # tap <x> <y>: a click at a window point; returns once a frame has seen the release
  acted_at=$(log_lines)
  xdotool mousemove --window "$window" "$1" "$2" click 1
  wait_for 30 "pointer: up at " "the click at $1 $2 was not seen" "$acted_at"
}

# Keys are sent to the program's window (there is no window manager to give it the focus). The program
# logs no line for a key: wait for what the key brings about, after `acted_at`.
press() {  # press <key>...: presses the keys one after the other
  acted_at=$(log_lines)
  xdotool key --window "$window" "$@"
}

# Until the program has ended; fails when it has not in time or ended with a status other than 0.
wait_exit() {  # wait_exit <seconds> <what>
  local end=$((SECONDS + $1)) status=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt "$end" ] || fail "$2"
    sleep 0.1
  done
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# From the main menu to the table: Play -> 8-Ball -> the play mode's card -> Play, then a tap on the intro.
# `acted_at` is then the tap's: what the table does next is logged after it.
start_match() {  # start_match <play mode: 0 against the computer, 1 two players> [<after line>]
  click_control PlayButton 60 "${2:-0}"
  click_control GameType0 60 "$acted_at"  # 8-Ball
  click_control "PlayMode$1" 60 "$acted_at"
  click_control MatchPlayButton 60 "$acted_at"
  wait_for 60 "screen: Intro shown$" "Play did not start the match" "$acted_at"
  window_size
  tap $((window_w / 2)) $((window_h * 3 / 4))  # anywhere, to start
}

# Until the banner has slid away after the last message it was given.
wait_banner_away() {  # wait_banner_away <seconds> <what>
  local end=$((SECONDS + $1))
  until [[ "$(grep -E "banner: |banner slid away: " "$work/log" | tail -n 1)" == *"banner slid away: "* ]]; do
    keep_waiting "$end" "$2"
  done
}

# A mouse drag: press at the first point, move through the others, release at the last. Each step waits
# for the program to log that a frame has taken it in ("pointer: ..."), since moves that fall into one
# frame merge into the last; <pause> seconds more between the steps set the gesture's pace (a
# `pause=<seconds>` argument changes it for the steps after it). Each point must differ from the last.
drag() {  # drag <pause> <x> <y> [<x> <y> | pause=<seconds>]...
  local pause="$1" seen
  shift
  acted_at=$(log_lines)
  seen=$acted_at
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  wait_for 30 "pointer: down at " "the press was not seen" "$seen"
  shift 2
  while [ $# -gt 0 ]; do
    if [[ "$1" == pause=* ]]; then
      pause="${1#pause=}"
      shift
      continue
    fi
    sleep "$pause"
    seen=$(log_lines)
    xdotool mousemove --window "$window" "$1" "$2"
    wait_for 30 "pointer: at " "the drag's move to $1 $2 was not seen" "$seen"
    shift 2
  done
  seen=$(log_lines)
  xdotool mouseup 1
  wait_for 30 "pointer: up at " "the release was not seen" "$seen"
}

window_size() {  # sets window_w and window_h, the window's size in pixels
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  window_w="$WIDTH" window_h="$HEIGHT"
}

pixel_at() {  # pixel_at <x> <y>: the window's colour there, as #RRGGBB
  import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
