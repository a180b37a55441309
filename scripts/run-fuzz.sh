#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang-14, AddressSanitizer, coverage, warnings as
# errors) in build-fuzz and runs each one on a scratch copy of its committed seeds and kept fault
# inputs (tests/fuzz/crashes).
#
#   scripts/run-fuzz.sh                 the short deterministic pass (make fuzz, CI): seed 1 and a
#                                       fixed number of inputs per harness (short_runs below: 20,000,
#                                       the C parser 5,000), with address randomization off, so that
#                                       every run tries the same inputs; the pass fails when a
#                                       harness ends on its 120 s cap before its last input
#   scripts/run-fuzz.sh SECONDS [NAME]  a longer run: every harness (or fuzz_NAME) for SECONDS each,
#                                       with a random seed; the corpus grows in build-fuzz/corpus
#
# A crash, leak, over-large allocation or fatal assertion stops the run, as does an input that runs
# 5 s or more (libFuzzer's timeout); one that runs 2 s or more is reported and fails the harness
# when it ends. The input is saved as build-fuzz/artifacts/<harness>-crash-... (leak-, oom-,
# timeout-, slow-unit-), the failure names it, and the harness's log is printed. Replay one input
# with build-fuzz/tests/fuzz/fuzz_NAME FILE (QOR_FUZZ_WARNINGS=1 shows the framework's warnings);
# every crash found becomes a regression case in the unit tests.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
seconds=${1:-}
only=${2:-}
# libFuzzer reads what is no number as 0, which is a run without end.
if [ -n "$seconds" ] && ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "ERROR: SECONDS (\"$seconds\") must be a whole number of seconds above 0: usage: $0 [SECONDS [NAME]]" >&2
  exit 2
fi
source "$top/scripts/paths.sh"
# Generated for Ninja, as make run's build, where the machine has it: a build-fuzz configured for
# another generator is configured anew.
set_build_generator
refuse_unbuildable_clone "$top" "$generator"
# As the test build: another clone's fuzz build (CI's fresh clone) hits what this one compiled.
share_compiler_cache "$top" "$build"
forget_other_folders_configure "$build" "$top" "$generator"

CC=clang-14 CXX=clang++-14 cmake -G "$generator" -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON \
  >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
# Reports name functions and lines where clang's own symbolizer is at hand.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

# An input that runs this long ends the harness (libFuzzer's own timeout is 20 minutes), and one
# that runs half as long or more fails it once it has ended.
input_timeout=5
slow_input=2
# The short pass's inputs per harness: 1 to 6 s of one core each under AddressSanitizer, the C
# parser's 5,000 about 20 s (its inputs take ten to forty times the others'). The cap only ends a
# harness that has become far slower than that.
short_runs() {
  case "$1" in
    fuzz_language_ansiCParser) echo 5000 ;;
    *) echo 20000 ;;
  esac
}
short_cap=120
# The coverage of some harnesses follows the addresses of their objects (the JSON and XML parsers'
# and the qbf deserializer's differed from run to run), and with it the inputs libFuzzer derives:
# the short pass runs its harnesses without address randomization where the system lets it (a
# container may refuse the personality call).
fixed_layout=()
if [ -z "$seconds" ]; then
  personality=""
  if command -v setarch >/dev/null; then
    personality=$(setarch "$(uname -m)" -R cat /proc/self/personality 2>&1) || true
  fi
  if [[ $personality =~ ^[0-9a-f]+$ ]] && (( (16#$personality & 16#0040000) != 0 )); then
    fixed_layout=(setarch "$(uname -m)" -R)
  else
    echo "fuzz: note: address randomization stays on (setarch -R: ${personality:-no setarch}): a harness whose" \
      "coverage follows addresses may try other inputs from run to run" >&2
  fi
fi

# failure LOG STATUS RUNS: why a harness that ended with STATUS, asked for RUNS inputs (none for a
# run on time), failed; nothing when it passed.
failure() {
  local log=$1 status=$2 runs=$3 error ran
  error=$(grep -m1 -E 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)' "$log" || true)
  ran=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  if [ -n "$error" ]; then
    echo "${error#*ERROR: }"
  elif [ "$status" -ne 0 ]; then
    echo "it ended with exit status $status and no error report"
  elif [ -z "$ran" ]; then
    echo "it ended without libFuzzer's final \"Done\" line"
  elif grep -q '^Slowest unit: ' "$log"; then
    echo "an input ran $(sed -n 's/^Slowest unit: \([0-9]*\) s.*/\1/p' "$log" | tail -1) s (${slow_input} s or more)"
  elif [ -n "$runs" ] && [ "$ran" -lt "$runs" ]; then
    echo "the ${short_cap} s cap ended it after $ran of its $runs inputs"
  fi
}

passed=0
failed=0
failures=()
for harness in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$harness")
  [ -x "$harness" ] || continue
  [ "$name" = fuzz_seeds ] && continue
  [ -n "$only" ] && [ "$name" != "fuzz_$only" ] && continue
  if [ -z "$seconds" ]; then
    corpus="$build/corpus-short/${name#fuzz_}"
    rm -rf "$corpus"
  else
    corpus="$build/corpus/${name#fuzz_}"
  fi
  mkdir -p "$corpus"
  # The seeds, and the inputs that once showed a fault, which every run tries first: one that makes
  # a reader slow or crash again fails the pass, whatever the inputs derived from them.
  for kept in "$top/tests/fuzz/seeds/${name#fuzz_}" "$top/tests/fuzz/crashes/${name#fuzz_}"; do
    [ -d "$kept" ] && cp -n "$kept"/* "$corpus"/ 2>/dev/null || true
  done
  if [ -z "$seconds" ]; then
    # Deterministic: the same inputs on every run, so a failure here reproduces.
    runs=$(short_runs "$name")
    options=(-seed=1 -runs="$runs" -max_total_time="$short_cap")
  else
    runs=""
    options=(-max_total_time="$seconds")
  fi
  log="$build/logs/$name.log"
  status=0
  "${fixed_layout[@]}" "$harness" "${options[@]}" -timeout="$input_timeout" -report_slow_units="$slow_input" \
    -max_len=16384 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-" "$corpus" >"$log" 2>&1 ||
    status=$?
  reason=$(failure "$log" "$status" "$runs")
  if [ -z "$reason" ]; then
    passed=$((passed + 1))
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    kept=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | paste -sd ' ' -)
    echo "$name FAILED: $reason; ${kept:+the input is kept in $kept; }the end of $log:"
    tail -40 "$log"
  fi
done
if [ $((passed + failed)) -eq 0 ]; then
  if [ -n "$only" ]; then
    echo "ERROR: No harness fuzz_$only was built in $build/tests/fuzz: NAME is one of tests/fuzz/fuzz_NAME.cpp" >&2
  else
    echo "ERROR: No harness was built in $build/tests/fuzz" >&2
  fi
  exit 1
fi
echo "fuzz: $passed passed, $failed failed${failures[0]:+ (${failures[*]})}"
[ "$failed" -eq 0 ]
