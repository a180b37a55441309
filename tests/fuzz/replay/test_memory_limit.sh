#!/usr/bin/env bash
# The replay's memory limit, on a stand-in harness: a replay of PASS_LIMIT_PROGRAM (built at the fuzz
# pass's limit of PASS_LIMIT_MB) fails on an input that asks for one block past it, naming the input;
# SMALL_LIMIT_PROGRAM (built at SMALL_LIMIT_MB, so that a row at the limit asks little of the
# machine) passes one block at its limit, fails one past it, and fails an input whose resident size
# passes its limit with no block past it. Every input lies in a scratch folder.
set -euo pipefail
unset CDPATH
if [ $# -ne 4 ]; then
  echo "usage: $0 PASS_LIMIT_PROGRAM PASS_LIMIT_MB SMALL_LIMIT_PROGRAM SMALL_LIMIT_MB" >&2
  exit 2
fi
pass_program=$1 pass_limit=$2 small_program=$3 small_limit=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qor_replayMemory_XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
# PROGRAM|INPUT|STATUS|TEXT: the replay of one input of that text, the status it ends with (0 or
# "failed") and a text its output holds.
cases=(
  "$pass_program|malloc $((pass_limit + 1))|failed|ERROR: out-of-memory (malloc($(((pass_limit + 1) << 20)))): past the fuzz pass's limit of $pass_limit MB, in $scratch/input"
  "$small_program|malloc $((small_limit + 1))|failed|ERROR: out-of-memory (malloc($(((small_limit + 1) << 20)))): past the fuzz pass's limit of $small_limit MB, in $scratch/input"
  "$small_program|malloc $small_limit|0|1 inputs replayed"
  "$small_program|touch $((small_limit + 16))|failed|ERROR: out-of-memory (resident "
  "$small_program|touch 1|0|1 inputs replayed"
)
for row in "${cases[@]}"; do
  IFS='|' read -r program input expected text <<<"$row"
  printf '%s' "$input" >"$scratch/input"
  status=0
  output=$("$program" "$scratch/input" 2>&1) || status=$?
  [ "$status" -eq 0 ] && ended=0 || ended=failed
  label="\"$input\" replayed by $(basename "$program")"
  if [ "$ended" != "$expected" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAILED: $label ended with status $status (expected $expected) and printed:"
    echo "$output"
    echo "(expected it to hold: $text)"
    failures=$((failures + 1))
  else
    echo "passed: $label ends with $expected and prints \"$text\""
  fi
done
[ "$failures" -eq 0 ]
