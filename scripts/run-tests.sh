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

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF -DQOR_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
phase build

# A display of our own when none is set: Xvfb picks a free display number and writes it to the file
# descriptor it is given, once it accepts connections.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ -s "$display_file" ]; then
    export DISPLAY=":$(head -n 1 "$display_file")"
  else
    echo "Xvfb did not start: tests that need a display fail under CI and are skipped elsewhere"
  fi
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
phase tests
exit "$status"
