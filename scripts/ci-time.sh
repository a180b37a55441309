#!/usr/bin/env bash
# Times CI as the smallest CI machine runs it: clones the committed tree (HEAD) into a temporary
# folder and runs .ci/run there confined to two cores (taskset: the first two of those it may use),
# with CI=true. Prints the time of each phase (package check, build, tests) and the total.
#   scripts/ci-time.sh            two cores, the compiler cache as it is (a warm-cache figure)
#   scripts/ci-time.sh --cold     two cores and an empty compiler cache of its own (from nothing)
#   CORES=0-3 scripts/ci-time.sh  other cores
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
# Anything else, a mistyped --cold too, is refused before the clone: it would time another CI.
case "$#:${1:-}" in
  0: | 1:--cold) ;;
  *)
    echo "usage: $0 [--cold] (CI of HEAD on two cores: --cold with an empty compiler cache, CORES=LIST on other cores)" >&2
    exit 2
    ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/paths.sh"
# The first two of the cores this script may use (under taskset or in a container, not always 0 and
# 1), taken by the shell: a reader that ends after two lines would end usable_cores on a broken pipe.
cores=${CORES:-}
if [ -z "$cores" ]; then
  mapfile -t usable < <(usable_cores)
  cores=$(IFS=,; echo "${usable[*]:0:2}")
fi
# Its own setting, not the CI run's: a test of this script in that run would take it for its own.
unset CORES
work=$(mktemp -d /tmp/pallimex-ci.XXXXXX)
trap 'rm -rf "$work"' EXIT

git clone -q "$top" "$work/main"
if [ "${1:-}" = "--cold" ]; then
  export CCACHE_DIR="$work/ccache"
fi
start=$SECONDS
status=0
(cd "$work/main" && CI=true taskset -c "$cores" bash .ci/run) >"$work/ci.log" 2>&1 || status=$?
total=$((SECONDS - start))
grep -E '^phase: ' "$work/ci.log" || true
# ctest's summary and the fuzz pass's, which comes after it.
grep -E '^[0-9]+% tests passed|^fuzz: [0-9]+ passed' "$work/ci.log" || true
echo "ci: exit $status, total $total s ($((total / 60)) min $((total % 60)) s) on cores $cores"
if [ "$status" -ne 0 ]; then
  cp "$work/ci.log" "$top/ci-time.log"
  echo "the full log is in ci-time.log"
fi
exit "$status"
