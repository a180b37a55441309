#!/usr/bin/env bash
# The replay's memory limit, on a stand-in harness: a replay of PASS_LIMIT_PROGRAM (built at the fuzz
# pass's limit, the -rss_limit_mb that FUZZ_SCRIPT gives libFuzzer, read here from the script itself
# so that a replay built at another figure fails) fails on an input that asks for one block of
# exactly that size, in every way of asking, naming the input; SMALL_LIMIT_PROGRAM (built at
# SMALL_LIMIT_MB, so that a row just below the limit asks little of the machine) fails one block of
# its limit and one past it, passes one a byte short of it (pvalloc, which rounds the size up to a
# page, a page short), and fails an input whose resident size passes its limit with no block past it.
# The boundary is the pass's: libFuzzer fails a block of the limit's megabytes or more. Every input
# lies in a scratch folder.
set -euo pipefail
unset CDPATH
if [ $# -ne 4 ]; then
  echo "usage: $0 PASS_LIMIT_PROGRAM FUZZ_SCRIPT SMALL_LIMIT_PROGRAM SMALL_LIMIT_MB" >&2
  exit 2
fi
pass_program=$1 fuzz_script=$2 small_program=$3 small_limit=$4
# The first figure, as the build reads it; no pipe, so that nothing ends early under pipefail.
if ! script_text=$(<"$fuzz_script") || ! [[ $script_text =~ -rss_limit_mb=([0-9]+) ]]; then
  echo "FAILED: $fuzz_script sets no -rss_limit_mb"
  exit 1
fi
pass_limit=${BASH_REMATCH[1]}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qor_replayMemory_XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The text of a block of N MB asked at or past a limit.
asked() { echo "ERROR: out-of-memory (malloc($(($1 << 20))))"; }

failures=0
# PROGRAM|LIMIT|INPUT|STATUS|TEXT: the replay of one input of that text by a program built at LIMIT
# MB, the status it ends with (0 or "failed") and a text its output holds. A failed replay also
# names the limit and the input.
cases=(
  "$small_program|$small_limit|touch $((small_limit + 16))|failed|ERROR: out-of-memory (resident "
  "$small_program|$small_limit|touch 1|0|1 inputs replayed"
)
page=$(getconf PAGESIZE)
for kind in malloc calloc realloc posix_memalign aligned_alloc valloc pvalloc; do
  cases+=(
    "$pass_program|$pass_limit|$kind $pass_limit|failed|$(asked "$pass_limit")"
    "$small_program|$small_limit|$kind $((small_limit + 1))|failed|$(asked $((small_limit + 1)))"
    "$small_program|$small_limit|$kind $small_limit|failed|$(asked "$small_limit")"
  )
  if [ "$kind" = pvalloc ]; then
    # A byte short of the limit is rounded up to it; a page short is not.
    cases+=(
      "$small_program|$small_limit|$kind $small_limit 1|failed|$(asked "$small_limit")"
      "$small_program|$small_limit|$kind $small_limit $page|0|1 inputs replayed"
    )
  else
    cases+=("$small_program|$small_limit|$kind $small_limit 1|0|1 inputs replayed")
  fi
done
# The counted allocator asks for a large block with its header, a few bytes past what new asks.
cases+=(
  "$pass_program|$pass_limit|new $((pass_limit + 1))|failed|ERROR: out-of-memory (malloc("
  "$small_program|$small_limit|new $((small_limit + 1))|failed|ERROR: out-of-memory (malloc("
  "$small_program|$small_limit|new $((small_limit - 1))|0|1 inputs replayed"
)
for row in "${cases[@]}"; do
  IFS='|' read -r program limit input expected text <<<"$row"
  printf '%s' "$input" >"$scratch/input"
  status=0
  output=$("$program" "$scratch/input" 2>&1) || status=$?
  [ "$status" -eq 0 ] && ended=0 || ended=failed
  label="\"$input\" replayed by $(basename "$program")"
  named="past the fuzz pass's limit of $limit MB, in $scratch/input"
  if [ "$ended" != "$expected" ] || [[ "$output" != *"$text"* ]] ||
    { [ "$expected" = failed ] && [[ "$output" != *"$named"* ]]; }; then
    echo "FAILED: $label ended with status $status (expected $expected) and printed:"
    echo "$output"
    echo "(expected it to hold: $text)"
    [ "$expected" = failed ] && echo "(and: $named)"
    failures=$((failures + 1))
  else
    echo "passed: $label ends with $expected and prints \"$text\""
  fi
done
[ "$failures" -eq 0 ]
