#!/usr/bin/env bash
# Builds the sanitizer test configuration and runs the whole suite.
# X11 tests need a display: start Xvfb when none is set and it is available.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-test"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# The fuzz harnesses, a short deterministic run each (clang build of its own; QOR_SKIP_FUZZ=1 skips
# it). The unit tests run whatever it finds; a failure is reported after them.
fuzz_status=0
if [ "${QOR_SKIP_FUZZ:-0}" != 1 ]; then
  "$top/scripts/run-fuzz.sh" || fuzz_status=$?
fi

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  sleep 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build" && ctest --output-on-failure -j "$jobs"
if [ "$fuzz_status" -ne 0 ]; then
  echo "A fuzz harness failed: see its log above (scripts/run-fuzz.sh)."
  exit 1
fi
