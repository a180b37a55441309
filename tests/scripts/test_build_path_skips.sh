#!/usr/bin/env bash
# When tests/scripts/test_build_path.sh cannot build its copy, on small fixture build folders (a cache
# naming the generator and the compiler cache, stand-ins for the two programs it looks for): it skips
# (status 77) with the reason, and under CI fails with the same reason, before it copies or builds
# anything.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone.
unset CDPATH
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
tab_reason="which cannot build in a folder whose name holds a tab"
# GENERATOR|COMPILER CACHE|PROGRAMS|REASON[|ENVIRONMENT]: a build folder generated for GENERATOR, whose
# cache names COMPILER CACHE, holding the stand-ins PROGRAMS (none, one or both), and the reason the
# test gives, run with ENVIRONMENT ("VAR=value") added.
off_reason="the compiler cache is off (CCACHE_DISABLE or its setting disable): the build would compile everything"
cases=(
  "Unix Makefiles|/usr/bin/ccache|both|the build is generated for Unix Makefiles, $tab_reason"
  "Ninja|QOR_CCACHE-NOTFOUND|both|no compiler cache: the build would compile everything"
  "Ninja||both|no compiler cache: the build would compile everything"
  "Ninja|/usr/bin/ccache|both|$off_reason|CCACHE_DISABLE=1"
  "Ninja|/usr/bin/ccache|none|BUILD/bin64/make_test_data is not built: the build would compile everything"
  "Ninja|/usr/bin/ccache|generator|BUILD/tests/test_qor_common is not built: the build would compile everything"
)
case_number=0
for fixture in "${cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r generator compiler_cache programs reason environment <<<"$fixture"
  build="$scratch/$case_number/build"
  mkdir -p "$build/bin64" "$build/tests"
  printf 'CMAKE_GENERATOR:INTERNAL=%s\nQOR_CCACHE:FILEPATH=%s\n' "$generator" "$compiler_cache" >"$build/CMakeCache.txt"
  case "$programs" in
    both) stand_ins=(bin64/make_test_data tests/test_qor_common) ;;
    generator) stand_ins=(bin64/make_test_data) ;;
    *) stand_ins=() ;;
  esac
  for program in "${stand_ins[@]}"; do
    printf '#!/bin/sh\n' >"$build/$program"
    chmod +x "$build/$program"
  done
  reason=${reason//BUILD/$build}
  # KIND|CI|STATUS: outside CI the test is skipped, under CI it fails.
  for run in "SKIPPED||77" "FAILED|true|1"; do
    IFS='|' read -r kind ci expected_status <<<"$run"
    status=0
    output=$(env -u CI -u CCACHE_DISABLE ${ci:+CI=$ci} $environment "$top/tests/scripts/test_build_path.sh" \
      "$top" "$build" 2>&1) || status=$?
    label="a build folder for $generator, compiler cache \"$compiler_cache\"${environment:+ ($environment)}, programs: $programs${ci:+, under CI}"
    if [ "$status" != "$expected_status" ] || [ "$output" != "$kind: $reason" ]; then
      echo "FAILED: $label (exit status $status, expected $expected_status)"
      diff <(echo "$kind: $reason") <(echo "$output") || true
      failures=$((failures + 1))
    elif [ "$(ls -A "$build")" != "$(printf 'CMakeCache.txt\nbin64\ntests')" ]; then
      echo "FAILED: $label: something was made in the build folder"
      failures=$((failures + 1))
    else
      echo "passed: $label"
    fi
  done
done
[ "$failures" -eq 0 ]
