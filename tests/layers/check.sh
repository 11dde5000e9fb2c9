#!/usr/bin/env bash
# Builds each probe that crosses a layer the wrong way; each must fail, and with the layer's own message,
# so that a probe broken for another reason does not pass.
set -u
build="$1"
status=0
probe() {  # probe <target> <expected message>
  local out
  if out="$(cmake --build "$build" --target "$1" 2>&1)"; then
    echo "FAIL: $1 compiled" >&2; status=1
  elif ! grep -q "$2" <<<"$out"; then
    echo "FAIL: $1 failed for another reason:" >&2; echo "$out" | tail -n 20 >&2; status=1
  else
    echo "ok: $1 refused"
  fi
}
probe layer_probe_game_includes_builder "only the program, the tests and the benchmarks include it"
probe layer_probe_engine_includes_builder "only the program, the tests and the benchmarks include it"
probe layer_probe_engine_includes_vocabulary "the engine knows nothing of the game"
exit $status
