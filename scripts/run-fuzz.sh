#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang-14, AddressSanitizer, coverage) in build-fuzz
# and runs each one on a scratch copy of its committed seeds.
#
#   scripts/run-fuzz.sh                 the short deterministic pass (make fuzz; fixed seed,
#                                       a fixed number of inputs per harness, 20 s at most each)
#   scripts/run-fuzz.sh SECONDS [NAME]  a longer run: every harness (or fuzz_NAME) for SECONDS each,
#                                       with a random seed; the corpus grows in build-fuzz/corpus
#
# A crash, leak, over-large allocation or fatal assertion stops the run: the input is saved as
# build-fuzz/artifacts/<harness>-crash-... and the harness's log is printed. Replay one input with
# build-fuzz/tests/fuzz/fuzz_NAME FILE (QOR_FUZZ_WARNINGS=1 shows the framework's warnings); every
# crash found becomes a regression case in the unit tests.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
seconds=${1:-}
only=${2:-}
source "$top/scripts/paths.sh"
# Generated for Ninja, as make run's build, where the machine has it: a build-fuzz configured for
# another generator is configured anew.
set_build_generator
refuse_unbuildable_clone "$top" "$generator"
forget_other_folders_configure "$build" "$top" "$generator"

CC=clang-14 CXX=clang++-14 cmake -G "$generator" -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON \
  >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
passed=0
failed=0
for harness in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$harness")
  [ "$name" = fuzz_seeds ] && continue
  [ -n "$only" ] && [ "$name" != "fuzz_$only" ] && continue
  seeds="$top/tests/fuzz/seeds/${name#fuzz_}"
  if [ -z "$seconds" ]; then
    corpus="$build/corpus-short/${name#fuzz_}"
    rm -rf "$corpus"
  else
    corpus="$build/corpus/${name#fuzz_}"
  fi
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  if [ -z "$seconds" ]; then
    # Deterministic: the same inputs on every machine, so a failure here reproduces.
    options=(-seed=1 -runs=20000 -max_total_time=20)
  else
    options=(-max_total_time="$seconds")
  fi
  log="$build/logs/$name.log"
  if "$harness" "${options[@]}" -max_len=16384 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-" \
       "$corpus" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  else
    failed=$((failed + 1))
    echo "$name FAILED; the end of $log:"
    tail -40 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
