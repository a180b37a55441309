#!/usr/bin/env bash
# Builds the sanitizer test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# the whole suite: the unit tests of every module, one process per test suite, and the replay of
# the fuzz harnesses' seeds and saved crash inputs. Tests that need a display get Xvfb when no
# display is set. Prints the time of each phase.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-test"
jobs=$(nproc 2>/dev/null || echo 2)

# A compiler cache shared by every clone of the tree on this machine: paths below the clone's parent
# folder are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$top")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

phase_start=$SECONDS
phase() {
  echo "phase: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
phase build

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -S /tmp/.X11-unix/X97 ] && break; sleep 0.1; done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
phase tests
exit "$status"
