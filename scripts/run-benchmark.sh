#!/usr/bin/env bash
# Builds the release configuration (which also generates the benchmark's pages, recorded events and
# wallpaper into build/) and runs the benchmark application from build/bin64, under an Xvfb of its
# own when no display is set. Options go to the application; without any, the software path runs
# (the GPU path is "--gpu-rendering"). A relative "--output" file is taken from the folder the
# command was typed in (PALLIMEX_INVOKED_FROM, which the Makefile sets; else the current folder), not
# from the application's.
set -euo pipefail
invoked_from=${PALLIMEX_INVOKED_FROM:-$PWD}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
jobs=$(nproc 2>/dev/null || echo 2)

# The libraries, the application and the generator of its data: no test or bench program.
generator=()
[ -f "$build/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
cmake "${generator[@]}" -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF \
  -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

if [ ! -x "$build/bin64/Pallimex" ]; then
  echo "The framework libraries are built; the Pallimex application is not part of this build."
  exit 0
fi
[ "$#" -gt 0 ] || set -- --software-rendering

# The application matches an option by its text before the first ".", and takes the argument after
# "--output" as the image's file name.
arguments=()
output=""
while [ "$#" -gt 0 ]; do
  arguments+=("$1")
  if [ "${1%%.*}" = "--output" ] && [ "$#" -gt 1 ]; then
    output=$2
    [ "${output#/}" = "$output" ] && output="$invoked_from/$output"
    arguments+=("$output")
    shift
  fi
  shift
done

if [ -z "${DISPLAY:-}" ]; then
  source "$top/scripts/own-display.sh"
  start_own_display || { echo "Xvfb did not start"; exit 1; }
  trap 'kill "$own_display_pid" 2>/dev/null || true' EXIT
fi

status=0
started=$(mktemp)
(cd "$build/bin64" && ./Pallimex "${arguments[@]}") || status=$?
latest=$(ls -t "$build"/log/*_framerate.log 2>/dev/null | head -n 1 || true)
[ -n "$latest" ] && echo "Frame-rate log: $latest"
if [ -n "$output" ]; then
  # Only an image written by this run counts, not one left by an earlier run.
  if [ "$output" -nt "$started" ]; then
    echo "Frame image: $output"
  else
    echo "No frame image written to $output (the run ended before its target frame)"
  fi
fi
rm -f "$started"
exit "$status"
