#!/usr/bin/env bash
# Builds every bench program (bench/bench_*.cpp), and runs none, in build-bench/: a tree of the test
# build's options with the tests off and the benches on, so that the compiler cache serves it the
# libraries that build compiled and only the benches compile anew. CI runs it after the tests: a
# change that breaks a bench, also one that no row of make bench runs, fails there, naming it. The
# test build itself is left as make test made it (a bench's lookups in its cache, or its programs in
# its folder, would fail that build's dependency check).
#   scripts/build-benches.sh        takes no argument; the bench packages must be installed
#                                   (scripts/install-deps.sh bench)
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
if [ "$#" -ne 0 ]; then
  echo "usage: $0 (builds every bench program in build-bench/, a tree of the test build's options)" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
jobs=$(nproc 2>/dev/null || echo 2)
source "$top/scripts/paths.sh"
set_build_generator
set_test_build_options
refuse_unbuildable_clone "$top" "$generator"
share_compiler_cache "$top" "$build"

# Every bench source is a program of its own name (bench/CMakeLists.txt).
programs=()
for source in "$top"/bench/bench_*.cpp; do
  [ -f "$source" ] || continue
  name=${source##*/}
  programs+=("${name%.cpp}")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "ERROR: No bench program found in $top/bench" >&2
  exit 1
fi

forget_other_folders_configure "$build" "$top" "$generator"
cmake -G "$generator" -S "$top" -B "$build" "${test_build_options[@]}" \
  -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=ON >/dev/null
if cmake --build "$build" -j "$jobs" --target "${programs[@]}"; then
  echo "benches: ${#programs[@]} programs built in $build"
  exit 0
fi
# The build stops at the first failure: each program alone, to name every one that does not build,
# with its errors (those that built are up to date).
failed=()
for program in "${programs[@]}"; do
  if ! output=$(cmake --build "$build" -j "$jobs" --target "$program" 2>&1); then
    printf '%s\n' "$output" >&2
    failed+=("$program")
  fi
done
for program in "${failed[@]}"; do
  echo "ERROR: The bench program $program does not build (its errors are above)" >&2
done
[ ${#failed[@]} -ne 0 ] || echo "ERROR: The bench programs did not build together, though each builds alone (see above)" >&2
exit 1
