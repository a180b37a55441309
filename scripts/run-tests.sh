#!/usr/bin/env bash
# Builds the sanitizer test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# the whole suite: the unit tests of every module, one process per test suite, and the replay of
# the fuzz harnesses' seeds and saved crash inputs. Tests that need a display get Xvfb when no
# display is set. Prints the time of each phase.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-test"
jobs=$(nproc 2>/dev/null || echo 2)
source "$top/scripts/paths.sh"
set_build_generator
set_test_build_options
refuse_unbuildable_clone "$top" "$generator"
# The dependency check, the end-to-end runs and many tests make scratch folders: a TMPDIR that
# cannot hold one ends the run before the build.
scratch=$(new_scratch_folder)
rmdir "$scratch"

# A compiler cache shared by every clone of the tree on this machine.
share_compiler_cache "$top" "$build"

phase_start=$SECONDS
phase() {
  echo "phase: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

# Ninja when the machine has it: a cache made for another folder or generator (a configure typed by
# hand for Make) is made anew.
forget_other_folders_configure "$build" "$top" "$generator"
cmake -G "$generator" -S "$top" -B "$build" "${test_build_options[@]}" \
  -DQOR_BUILD_TESTS=ON -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
phase build

# Everything the build took from the system must come from the test list of install-deps.sh.
"$top/scripts/check-deps.sh" test "$build"
phase "dependency check"

# A display of our own when none is set.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  source "$top/scripts/own-display.sh"
  if start_own_display; then
    trap 'kill "$own_display_pid" 2>/dev/null || true' EXIT
  else
    echo "Xvfb did not start: tests that need a display fail under CI and are skipped elsewhere"
  fi
fi

# Every process the tests start inherits this run's mark in its environment, which no other
# process has: one still running when ctest is done was left behind by a test. It is named, the
# run fails, and it is ended.
mark_test_processes() {
  export QOR_TEST_RUN_MARK="$$.$(date +%s%N)"
}
check_no_test_processes_left() {
  local mark="QOR_TEST_RUN_MARK=$QOR_TEST_RUN_MARK" left=()
  unset QOR_TEST_RUN_MARK
  # A server sent SIGTERM as its test process ended may take a moment to go.
  for _ in $(seq 20); do
    mapfile -t left < <(grep -lzxF "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3)
    [ ${#left[@]} -eq 0 ] && return 0
    sleep 0.1
  done
  echo "processes started by the tests are still running after ctest:"
  ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" || true
  kill "${left[@]}" 2>/dev/null || true
  return 1
}

# Every test that skipped, with the reason it gave: ctest prints the output of failed entries only,
# so a skip inside a passing entry would never reach a CI log, and names a skipped script entry
# without the reason it printed ("SKIPPED: ...").
report_skipped_tests() {
  local log="$build/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { entry = $3; next }
    /^SKIPPED: / { printf "skipped: %s\n  %s\n", entry, substr($0, 10); next }
    /^\[ RUN      \] / { reason = ""; in_reason = 0; next }
    / Skipped$/ { in_reason = 1; next }
    /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { printf "skipped: %s\n%s", $4, reason; reason = ""; in_reason = 0; next }
    /^\[  SKIPPED \] .*: / { print "skipped: " substr($0, 14); next }
    /^\[/ { in_reason = 0; next }
    in_reason && NF { reason = reason "  " $0 "\n" }
  ' "$log"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
mark_test_processes
echo "tests run shuffled with seed $(sed -n 's/^QOR_TEST_SHUFFLE_SEED:STRING=//p' "$build/CMakeCache.txt")"
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
check_no_test_processes_left || status=1
report_skipped_tests
phase tests
exit "$status"
