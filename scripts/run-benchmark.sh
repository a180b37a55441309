#!/usr/bin/env bash
# Builds the release configuration (which also generates the benchmark's pages, recorded events and
# wallpaper into build/) and runs the benchmark application from build/bin64, under an Xvfb of its
# own when no display is set. Options go to the application, which takes the software path unless
# they name "--software-rendering" or "--gpu-rendering" themselves (the application itself, without
# options, takes the GPU path). A relative "--output" file is taken from the folder the command was
# typed in (PALLIMEX_INVOKED_FROM, which the Makefile sets; else the current folder), not from the
# application's. PALLIMEX_PROGRAM names a program in a folder bin64 to run instead, without a build
# (the test of this script runs a stand-in).
set -euo pipefail
invoked_from=${PALLIMEX_INVOKED_FROM:-$PWD}
top=$(cd "$(dirname "$0")/.." && pwd)

program=${PALLIMEX_PROGRAM:-}
if [ -z "$program" ]; then
  build="$top/build"
  jobs=$(nproc 2>/dev/null || echo 2)
  # The libraries, the application and the generator of its data: no test or bench program.
  generator=()
  [ -f "$build/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
  cmake "${generator[@]}" -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF \
    -DQOR_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
  program="$build/bin64/Pallimex"
  if [ ! -x "$program" ]; then
    echo "The framework libraries are built; the Pallimex application is not part of this build."
    exit 0
  fi
fi
# The application's directory holds its bin64 folder and the log folder it writes.
application_directory=$(cd "$(dirname "$program")/.." && pwd)

# The application matches an option by its text before the first "."; "--frame_target",
# "--frame-target" and "--output" take the argument after them as their value, not as an option.
arguments=()
output=""
path_named=false
while [ "$#" -gt 0 ]; do
  arguments+=("$1")
  case "${1%%.*}" in
    --software-rendering | --gpu-rendering) path_named=true ;;
    --frame_target | --frame-target | --output)
      if [ "$#" -gt 1 ]; then
        value=$2
        if [ "${1%%.*}" = "--output" ]; then
          [ "${value#/}" = "$value" ] && value="$invoked_from/$value"
          output=$value
        fi
        arguments+=("$value")
        shift
      fi
      ;;
  esac
  shift
done
# In front: after a trailing "--output" or "--frame_target" it would be taken as its value.
$path_named || arguments=(--software-rendering "${arguments[@]}")

if [ -z "${DISPLAY:-}" ]; then
  source "$top/scripts/own-display.sh"
  start_own_display || { echo "Xvfb did not start"; exit 1; }
  trap 'kill "$own_display_pid" 2>/dev/null || true' EXIT
fi

# Only an image or frame-rate log written by this run counts, not one left by an earlier run (a help
# text, or a run that ends before its main loop, writes none); the application replaces the image
# by a new file or writes it where it is, and says itself why it wrote none. An image named through
# a link is the file the link names.
file_stamp() { stat -L -c '%n %i %y %s' "$1" 2>/dev/null || true; }
newest_frame_rate_log() { ls -t "$application_directory"/log/*_framerate.log 2>/dev/null | head -n 1 || true; }
image_before=""
[ -z "$output" ] || image_before=$(file_stamp "$output")
log_before=$(newest_frame_rate_log)
log_before=${log_before:+$(file_stamp "$log_before")}

status=0
(cd "$(dirname "$program")" && exec "./$(basename "$program")" "${arguments[@]}") || status=$?
latest=$(newest_frame_rate_log)
if [ -n "$latest" ] && [ "$(file_stamp "$latest")" != "$log_before" ]; then
  echo "Frame-rate log: $latest"
fi
if [ -n "$output" ] && [ -f "$output" ] && [ "$(file_stamp "$output")" != "$image_before" ]; then
  echo "Frame image: $output"
fi
exit "$status"
