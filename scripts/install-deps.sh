#!/usr/bin/env bash
# Installs the Debian packages that one use of the tree needs; does nothing when they are present.
#   scripts/install-deps.sh test    building and running the test suite (make test, CI)
#   scripts/install-deps.sh run     building the release tree with its benchmarks (make run)
#   scripts/install-deps.sh fuzz    the libFuzzer build of scripts/run-fuzz.sh
set -euo pipefail
use=${1:-test}

# Building the libraries and their tests, and what the modules load or call at run time.
test_packages=(
  build-essential cmake ninja-build pkg-config ccache mold
  libgtest-dev
  zlib1g-dev liblz4-dev libxxhash-dev
  libglm-dev
  # Window, input and fonts, and the display the tests open.
  libx11-dev libxtst-dev libfreetype-dev fonts-liberation xvfb xauth
  # Images, the software device (cairo is loaded at run time), the GPU device through the Vulkan
  # loader with Mesa's software driver, and the run-time shader compiler.
  libstb-dev libcairo2 libcairo2-dev libvulkan-dev mesa-vulkan-drivers libshaderc1
  # The project's own shaderc library is linked from these archives; the validation layer checks
  # one device test.
  libshaderc-dev glslang-dev spirv-tools vulkan-validationlayers
  # Decoding the frames that the end-to-end runs save, independently of the framework's codecs.
  python3-pil
)
# What the benchmarks compare against; only the release tree builds them.
bench_packages=(
  libbenchmark-dev
  libmsgpack-dev libssl-dev libpugixml-dev rapidjson-dev
  libpng-dev libjpeg62-turbo-dev libpixman-1-dev libyuv-dev libcairo2-dev
)
fuzz_packages=(clang-14 libfuzzer-14-dev)

case "$use" in
  test) packages=("${test_packages[@]}") ;;
  run) packages=("${test_packages[@]}" "${bench_packages[@]}") ;;
  fuzz) packages=("${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [test|run|fuzz]" >&2; exit 2 ;;
esac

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
