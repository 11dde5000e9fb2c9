# Shared by the end-to-end scripts: sourced, not run. The caller sets `work` (its folder, holding `log`)
# and `pid` (the program) before it waits.

# Runs the calling script again inside a fresh Xvfb display, once.
under_xvfb() {
  if [ -z "${E2E_INNER:-}" ]; then
    export E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
  fi
}

wait_for() {  # wait_for <seconds> <pattern> <what>: until the program logs a line matching <pattern>
  local end=$((SECONDS + $1))
  until grep -q "$2" "$work/log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "FAIL: $3" >&2
      cat "$work/log" >&2
      exit 1
    fi
    sleep 0.25
  done
}
