#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang-14, AddressSanitizer, coverage, warnings as
# errors) in build-fuzz and runs each one on its committed seeds and kept fault inputs
# (tests/fuzz/crashes), as many harnesses at once as there are cores to run on.
#
#   scripts/run-fuzz.sh                 the short deterministic pass (make fuzz, CI): seed 1 and a
#                                       fixed number of inputs per harness (short_runs below: 20,000,
#                                       the C parser 5,000), so that every run in one clone and
#                                       environment tries the same inputs and ends every harness on
#                                       the same line (what they still follow is said below); the
#                                       pass fails when a harness ends on its 600 s cap before its
#                                       last input
#   scripts/run-fuzz.sh SECONDS [NAME]  a longer run: every harness (or fuzz_NAME) for SECONDS each,
#                                       with a random seed; the corpus grows in build-fuzz/corpus
#
# A crash, leak, over-large allocation or fatal assertion stops the run, as does an input that runs
# 5 s or more (libFuzzer's timeout); one that runs 2 s or more is reported and fails the harness
# when it ends. The input is saved as build-fuzz/artifacts/<harness>-crash-... (leak-, oom-,
# timeout-, slow-unit-), the failure names it and the seed or kept input it is a copy of, and the
# harness's log is printed. Replay one input with build-fuzz/tests/fuzz/fuzz_NAME FILE
# (QOR_FUZZ_WARNINGS=1 shows the framework's warnings); every crash found becomes a regression case
# in the unit tests.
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

# An input that runs this long ends the harness (libFuzzer's own timeout is 20 minutes), and one
# that runs half as long or more fails it once it has ended.
input_timeout=5
slow_input=2
# The short pass's inputs per harness: up to 8 s of one core each under AddressSanitizer in the
# unoptimised build, the C parser's 5,000 about 30 s (its inputs take ten to forty times the
# others'). The cap only ends a harness that has become far slower than that: a heavy load on a
# two-core machine made the C parser's inputs take seven times as long, and the cap leaves room for
# three times that.
short_runs() {
  case "$1" in
    fuzz_language_ansiCParser) echo 5000 ;;
    *) echo 20000 ;;
  esac
}
short_cap=600

# What the short pass's inputs follow. libFuzzer derives each input from the ones before and the
# coverage they gave, and the coverage of some harnesses follows the addresses of their objects or
# the length of a text they were handed (the JSON and XML parsers' and the qbf deserializer's
# differed with address randomization, the JSON deserializer's with the size of the environment,
# which lies on the stack the program starts on). So in the short pass every harness starts alike:
# - seed 1 and its corpus folders read once (libFuzzer's default reads the first again every
#   second, so that the inputs followed the time they took);
# - without address randomization (setarch -R), where the system lets it (a container may refuse
#   the personality call);
# - from the clone's folder, with arguments relative to it, in an environment of its own: the
#   caller's ASAN_OPTIONS followed by the pass's own, ASAN_SYMBOLIZER_PATH and QOR_FUZZ_WARNINGS
#   where they are set, and nothing else.
# What the inputs still follow: the clone's path (the framework makes file names absolute below the
# working folder, and some harnesses' coverage follows its length), the harness programs (the
# compiler and libraries; built without the compiler cache, whose relative source paths keep it
# out, they hold the clone's path too), the texts of those three variables, the kernel, and the
# filesystem the clone lies on (libFuzzer takes inputs of one size in the order their folder lists
# them).
symbolizer=${ASAN_SYMBOLIZER_PATH:-}
# Reports name functions and lines where clang's own symbolizer is at hand.
if [ -z "$symbolizer" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
# Leaks are checked whatever the caller's options say: the pass's own options come last.
harness_environment=(env -i "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:abort_on_error=0")
[ -z "$symbolizer" ] || harness_environment+=("ASAN_SYMBOLIZER_PATH=$symbolizer")
[ -z "${QOR_FUZZ_WARNINGS+set}" ] || harness_environment+=("QOR_FUZZ_WARNINGS=$QOR_FUZZ_WARNINGS")
fixed_layout=()
if [ -z "$seconds" ]; then
  personality=""
  if setarch=$(command -v setarch); then
    personality=$("$setarch" "$(uname -m)" -R cat /proc/self/personality 2>&1) || true
  fi
  if [[ $personality =~ ^[0-9a-f]+$ ]] && (( (16#$personality & 16#0040000) != 0 )); then
    fixed_layout=("$setarch" "$(uname -m)" -R)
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

# outcome LOG: the inputs a harness that passed ran and the coverage libFuzzer ended on, without its
# rates and memory: the same line on every run of the short pass.
outcome() {
  local ran coverage
  ran=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$1" | tail -1)
  coverage=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*\(cov: .* corp: [^ ]*\).*/\1/p' "$1" | tail -1)
  echo "$ran runs${coverage:+, $coverage}"
}

# saved_inputs LOG NAME: the inputs libFuzzer saved (in its line "Test unit written to FILE"), each
# with the seed or kept input of the harness NAME it is a copy of, if any: a committed input that
# fails again is named as the file to mend against.
saved_inputs() {
  local saved kept same
  local -a described=()
  while IFS= read -r saved; do
    [[ $saved == /* ]] || saved="$top/$saved"
    same=()
    for kept in "$top/tests/fuzz/seeds/$2"/* "$top/tests/fuzz/crashes/$2"/*; do
      [ -f "$kept" ] && cmp -s "$saved" "$kept" && same+=("$kept")
    done
    described+=("$saved${same[0]:+ (a copy of ${same[*]})}")
  done < <(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$1")
  echo "${described[*]}"
}

# The harnesses to run, in the order of their names.
names=()
for harness in "$build"/tests/fuzz/fuzz_*; do
  name=${harness##*/}
  [ -x "$harness" ] || continue
  [ "$name" = fuzz_seeds ] && continue
  [ -n "$only" ] && [ "$name" != "fuzz_$only" ] && continue
  names+=("$name")
done
if [ "${#names[@]}" -eq 0 ]; then
  if [ -n "$only" ]; then
    echo "ERROR: No harness fuzz_$only was built in $build/tests/fuzz: NAME is one of tests/fuzz/fuzz_NAME.cpp" >&2
  else
    echo "ERROR: No harness was built in $build/tests/fuzz" >&2
  fi
  exit 1
fi

# start INDEX: the harness names[INDEX] started in the background, its output in its log.
declare -A running=()
start() {
  local name=${names[$1]} short corpus kept
  short=${name#fuzz_}
  local -a options folders
  if [ -z "$seconds" ]; then
    corpus="corpus-short/$short"
    rm -rf "${build:?}/$corpus"
    options=(-seed=1 -runs="$(short_runs "$name")" -reload=0 -max_total_time="$short_cap")
  else
    corpus="corpus/$short"
    options=(-max_total_time="$seconds")
  fi
  mkdir -p "$build/$corpus"
  # libFuzzer adds what it finds to the first folder and reads the others as they stand: the seeds
  # and the inputs that once showed a fault, which every run tries first, so that one that makes a
  # reader slow or crash again fails the pass, whatever the inputs derived from them.
  folders=("build-fuzz/$corpus")
  for kept in seeds crashes; do
    [ ! -d "$top/tests/fuzz/$kept/$short" ] || folders+=("tests/fuzz/$kept/$short")
  done
  (cd "$top" && exec "${harness_environment[@]}" "${fixed_layout[@]}" "build-fuzz/tests/fuzz/$name" "${options[@]}" \
    -timeout="$input_timeout" -report_slow_units="$slow_input" -max_len=16384 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/artifacts/$name-" "${folders[@]}") >"$build/logs/$name.log" 2>&1 &
  running[$!]=$1
}
# end_harnesses: the harnesses still running ended (libFuzzer ends on a TERM at once). Bash runs it
# on every way out, a signal's too, before it ends by that signal.
end_harnesses() {
  local pid
  for pid in "${!running[@]}"; do kill -s TERM "$pid" 2>/dev/null || true; done
  wait || true
}
trap end_harnesses EXIT

# As many harnesses at once as there are cores to run on (each runs on one); each is reported, in
# the order of the names, once it and those before it have ended.
passed=0
failed=0
failures=()
ended=()
next=0
reported=0
while [ "$reported" -lt "${#names[@]}" ]; do
  while [ "${#running[@]}" -lt "$jobs" ] && [ "$next" -lt "${#names[@]}" ]; do
    start "$next"
    next=$((next + 1))
  done
  status=0
  unset pid
  wait -n -p pid "${!running[@]}" || status=$?
  if [ -z "${pid:-}" ] || [ -z "${running[$pid]+set}" ]; then
    echo "ERROR: the pass lost track of its harnesses (wait ended with status $status)" >&2
    exit 1
  fi
  ended[${running[$pid]}]=$status
  unset "running[$pid]"
  while [ "$reported" -lt "${#names[@]}" ] && [ -n "${ended[reported]:-}" ]; do
    name=${names[reported]}
    log="$build/logs/$name.log"
    runs=""
    [ -n "$seconds" ] || runs=$(short_runs "$name")
    reason=$(failure "$log" "${ended[reported]}" "$runs")
    if [ -z "$reason" ]; then
      passed=$((passed + 1))
      echo "$name: $(outcome "$log")"
    else
      failed=$((failed + 1))
      failures+=("$name")
      saved=$(saved_inputs "$log" "${name#fuzz_}")
      echo "$name FAILED: $reason; ${saved:+the input is kept in $saved; }the end of $log:"
      tail -40 "$log"
    fi
    reported=$((reported + 1))
  done
done
echo "fuzz: $passed passed, $failed failed${failures[0]:+ (${failures[*]})}"
[ "$failed" -eq 0 ]
