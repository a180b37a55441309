#!/usr/bin/env bash
# Runs the benchmark end to end on the generated pages and checks the frames it saves:
#   scripts/run-e2e.sh <build dir> software|gpu
# Each frame target of scripts/e2e_frames.py is one run of <build>/bin64/Pallimex that captures that
# frame; the frames are decoded with PIL, independently of the framework's own codecs. The runs get
# a display of their own whatever DISPLAY says.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
top=$(cd "$(dirname "$0")/.." && pwd)
checker="$top/scripts/e2e_frames.py"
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
scratch=$(mktemp -d)
trap 'kill "$own_display_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

case "$mode" in
  software)
    arguments=(--software-rendering --force-60-fps)
    # LeakSanitizer checks the shut-down. The device loads cairo at run time and unloads it with its
    # font and glyph caches still allocated, blocks no leak report could attribute: cairo preloaded
    # stays mapped, its caches stay reachable, and the check sees the framework's own blocks only.
    # (The sanitizer's runtime must come first among preloaded libraries.)
    asan_runtime=$(ldd "$build/bin64/Pallimex" | grep -o '/[^ ]*libasan\.so[^ ]*' || true)
    cairo_library=$(ldconfig -p | grep -o '/[^ ]*/libcairo\.so\.2$' | head -n 1 || true)
    if [ -n "$asan_runtime" ] && [ -n "$cairo_library" ]; then
      preload="$asan_runtime $cairo_library"
      export ASAN_OPTIONS=detect_leaks=1
    else
      export ASAN_OPTIONS=detect_leaks=0
    fi
    ;;
  gpu)
    arguments=(--gpu-rendering)
    icd=$(dpkg -L mesa-vulkan-drivers 2>/dev/null | grep 'lvp_icd.x86_64.json$' | head -n 1 || true)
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
      export LSAN_OPTIONS="suppressions=$top/tests/qor_lib_vulkan/lsan.supp"
    else
      export ASAN_OPTIONS=detect_leaks=0
    fi
    ;;
  *) echo "usage: $0 <build dir> software|gpu" >&2; exit 2 ;;
esac

status=0
preload=${preload:-}
for target in $("$python" "$checker" targets "$mode"); do
  frame="$scratch/frame_${mode}_$target.png"
  (cd "$build/bin64" && LD_PRELOAD="$preload" exec ./Pallimex "${arguments[@]}" --frame_target "$target" \
    --output "$frame") &
  pid=$!
  if ! wait "$pid"; then
    echo "FAILED: frame $target: Pallimex exited with a failure status"
    status=1
    continue
  fi
  # This run's main log: other tests run the built executable too and log into the same folder, so
  # the log is the newest whose lines carry this process's id ("LEVEL pid:tid ...").
  log=$(grep -l -E "^[A-Z]+ $pid:" "$build/log"/Pallimex_*.log 2>/dev/null | grep -v _framerate |
        xargs -r ls -t | head -n 1 || true)
  "$python" "$checker" check "$mode" "$target" "$frame" "$log" || status=1
done
exit "$status"
