#!/usr/bin/env bash
# Runs the benchmark end to end on the generated pages and checks the frames it saves:
#   scripts/run-e2e.sh <build dir> software|gpu
# Each frame target of scripts/e2e_frames.py is one run of <build>/bin64/Pallimex that captures that
# frame; the frames are decoded with PIL, independently of the framework's own codecs. Each path also
# replays its whole recording in one more run, whose log may hold no WARNING or ERROR but the one that
# ends it, naming the frame the events file ends after. The runs get a display of their own whatever
# DISPLAY says.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
usage() {
  echo "usage: $0 BUILD_DIR software|gpu (a test build, e.g. build-test)" >&2
  exit 2
}
[ "$#" -eq 2 ] || usage
case "$2" in
  software | gpu) ;;
  *) usage ;;
esac
build=$(cd "$1" && pwd)
mode=$2
top=$(cd "$(dirname "$0")/.." && pwd)
checker="$top/scripts/e2e_frames.py"
source "$top/scripts/paths.sh"
scratch=$(new_scratch_folder)
trap 'rm -rf "$scratch"' EXIT
# Debian's interpreter, where python3-pil installs (another python3 may come first on PATH).
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# A missing display or driver fails under CI; elsewhere the run is skipped with a message.
unavailable() {
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: $1"
    exit 1
  fi
  echo "SKIPPED: $1"
  exit 0
}

command -v Xvfb >/dev/null 2>&1 || unavailable "Xvfb is not installed"
"$python" -c "import PIL" 2>/dev/null || unavailable "python3-pil is not installed"
source "$top/scripts/own-display.sh"
start_own_display || unavailable "Xvfb did not start"
trap 'kill "$own_display_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

case "$mode" in
  software)
    arguments=(--software-rendering --force-60-fps)
    # The whole recording at the software path's own 30 frames per second: every event in half the
    # frames of the captures' rate.
    recording_arguments=(--software-rendering)
    recording_rate=30
    events=cpuanim_60fps.xml
    # LeakSanitizer checks the shut-down. The device loads cairo at run time and unloads it with its
    # font and glyph caches still allocated, blocks no leak report could attribute: cairo preloaded
    # stays mapped, its caches stay reachable, and the check sees the framework's own blocks only.
    # (The sanitizer's runtime must come first among preloaded libraries.)
    asan_runtime=$(ldd "$build/bin64/Pallimex" | grep -o '/[^ ]*libasan\.so[^ ]*' || true)
    # (The first found, taken once every line is read: a reader that ended after one would end
    # the lister on a broken pipe.)
    cairo_library=$(ldconfig -p | grep -o '/[^ ]*/libcairo\.so\.2$' || true)
    cairo_library=${cairo_library%%$'\n'*}
    if [ -n "$asan_runtime" ] && [ -n "$cairo_library" ]; then
      preload="$asan_runtime $cairo_library"
      export ASAN_OPTIONS=detect_leaks=1
    else
      export ASAN_OPTIONS=detect_leaks=0
    fi
    ;;
  gpu)
    arguments=(--gpu-rendering)
    # The whole recording on the Vulkan device, at the GPU path's 60 frames per second.
    recording_arguments=(--gpu-rendering)
    recording_rate=60
    events=gpuanim_60fps.xml
    icd=$(dpkg -L mesa-vulkan-drivers 2>/dev/null | grep 'lvp_icd.x86_64.json$' || true)
    icd=${icd%%$'\n'*}
    [ -n "$icd" ] || unavailable "Mesa's lavapipe driver is not installed"
    export VK_ICD_FILENAMES="$icd"
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # LeakSanitizer checks the shut-down. The loader unloads the driver with blocks the driver keeps
    # for the process still allocated, blocks no leak report could attribute: the driver preloaded
    # stays mapped, and the suppressions name what it keeps.
    asan_runtime=$(ldd "$build/bin64/Pallimex" | grep -o '/[^ ]*libasan\.so[^ ]*' || true)
    driver_library=$(grep -o '"library_path": *"[^"]*"' "$icd" | sed 's/.*: *"\(.*\)"/\1/' || true)
    if [ -n "$asan_runtime" ] && [ -f "$driver_library" ]; then
      preload="$asan_runtime $driver_library"
      export ASAN_OPTIONS=detect_leaks=1
      # Quoted: the sanitizers' options end a value at a blank or a ":".
      export LSAN_OPTIONS="suppressions=\"$top/tests/qor_lib_vulkan/lsan.supp\""
    else
      export ASAN_OPTIONS=detect_leaks=0
    fi
    ;;
esac

# The sanitizers end a run they found a fault in with a status of their own: the leak check's and
# the undefined behaviour check's would otherwise be 1, a target frame's that was not written.
sanitizer_status=86
export ASAN_OPTIONS="$ASAN_OPTIONS:exitcode=$sanitizer_status"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}exitcode=$sanitizer_status"

# This run's main log: other tests run the built executable too and log into the same folder, so the
# log is the newest whose lines carry the process's id ("LEVEL pid:tid ...").
main_log_of() {
  local logs
  logs=$(grep -l -E "^[A-Z]+ $1:" "$build/log"/Pallimex_*.log 2>/dev/null | grep -v _framerate |
    xargs -r -d '\n' ls -t || true)
  echo "${logs%%$'\n'*}"
}

# Runs the built executable with the arguments, its console into $scratch/console (shown when a check
# fails); sets pid and run_status.
preload=${preload:-}
run_pallimex() {
  (cd "$build/bin64" && LD_PRELOAD="$preload" exec ./Pallimex "$@") >"$scratch/console" 2>&1 &
  pid=$!
  run_status=0
  wait "$pid" || run_status=$?
}

status=0
for target in $("$python" "$checker" targets "$mode"); do
  frame="$scratch/frame_${mode}_$target.png"
  run_pallimex "${arguments[@]}" --frame_target "$target" --output "$frame"
  if [ "$run_status" -ne 0 ]; then
    echo "FAILED: frame $target: Pallimex exited with status $run_status"
  fi
  if [ "$run_status" -ne 0 ] || ! "$python" "$checker" check "$mode" "$target" "$frame" "$(main_log_of "$pid")"; then
    cat "$scratch/console"
    status=1
  fi
done

# The whole recording, unthrottled (a target frame turns the limiter off): a target past its last
# frame ends the run after the last event with that target's ERROR, and exit status 1 (or 0).
target=1000000
frame="$scratch/recording.png"
run_pallimex "${recording_arguments[@]}" --frame_target "$target" --output "$frame"
if [ "$run_status" -gt 1 ]; then
  echo "FAILED: whole recording: Pallimex exited with status $run_status (the sanitizers' is $sanitizer_status)"
fi
log=$(main_log_of "$pid")
if [ "$run_status" -gt 1 ] ||
  ! "$python" "$checker" recording "$build/data/$events" "$recording_rate" "$target" "$frame" "$log"; then
  cat "$scratch/console"
  status=1
fi
exit "$status"
