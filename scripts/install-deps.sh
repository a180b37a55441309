#!/usr/bin/env bash
# Installs the Debian packages that one use of the tree needs; does nothing when they are present.
#   scripts/install-deps.sh test    building and running the test suite (make test, CI)
#   scripts/install-deps.sh run     building and running the benchmark application (make run)
#   scripts/install-deps.sh bench   the release tree with the benchmarks (make bench)
#   scripts/install-deps.sh fuzz    the libFuzzer build of scripts/run-fuzz.sh
#   scripts/install-deps.sh --list USE   prints the packages of one use, one per line
# scripts/check-deps.sh checks after a build that everything it took from the system comes from
# these lists (or from what their packages pull in).
set -euo pipefail
list_only=false
if [ "${1:-}" = "--list" ]; then
  list_only=true
  shift
fi
use=${1:-test}

# Building the libraries and the application, and what the modules load or call at run time.
run_packages=(
  build-essential cmake ninja-build pkg-config ccache mold
  zlib1g-dev liblz4-dev libxxhash-dev
  # Window, input and fonts, and the display the tests open.
  libx11-dev libxtst-dev libfreetype-dev fonts-liberation xvfb xauth
  # Images, the software device (cairo is loaded at run time), the GPU device through the Vulkan
  # loader with Mesa's software driver, and the run-time shader compiler.
  libstb-dev libcairo2 libcairo2-dev libvulkan-dev mesa-vulkan-drivers libshaderc1
  # The project's own shaderc library is linked from these archives.
  libshaderc-dev glslang-dev spirv-tools
)
# The test programs: GoogleTest, GLM as the reference of the math tests, the validation layer that
# checks one device test, and PIL to decode the frames of the end-to-end runs independently of the
# framework's codecs.
test_packages=(
  "${run_packages[@]}"
  libgtest-dev libglm-dev vulkan-validationlayers python3-pil
)
# What the benchmarks compare against (the GUI and application benches reuse test fixtures).
bench_packages=(
  "${test_packages[@]}"
  libbenchmark-dev
  libmsgpack-dev libssl-dev libpugixml-dev rapidjson-dev
  libpng-dev libjpeg62-turbo-dev libpixman-1-dev libyuv-dev
)
# The fuzz build: clang's sanitizer and fuzzer run-time libraries (only recommended by clang-14), the
# LLVM tools CMake takes for a clang build and whose symbolizer names the lines of a report, and the
# linker the build picks for clang.
fuzz_packages=(clang-14 libfuzzer-14-dev libclang-rt-14-dev llvm-14 lld)

case "$use" in
  test) packages=("${test_packages[@]}") ;;
  run) packages=("${run_packages[@]}") ;;
  bench) packages=("${bench_packages[@]}") ;;
  fuzz) packages=("${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [--list] [test|run|bench|fuzz]" >&2; exit 2 ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
