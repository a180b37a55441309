#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the benchmark need.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libbenchmark-dev
  zlib1g-dev liblz4-dev libxxhash-dev
  libglm-dev
  # What the benchmarks compare against.
  libmsgpack-dev libssl-dev libpugixml-dev rapidjson-dev
  # The fuzz harnesses (scripts/run-fuzz.sh, run briefly by the test script).
  clang-14 libfuzzer-14-dev
)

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
