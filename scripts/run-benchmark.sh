#!/usr/bin/env bash
# Builds the release configuration and runs the benchmark application.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"

if [ ! -x "$build/app/Pallimex" ]; then
  echo "The framework libraries are built; the Pallimex application is not part of the tree yet."
  echo "Modules built so far: $(cd "$build/src" && ls -d qor_* | tr '\n' ' ')"
  exit 0
fi
cd "$top" && exec "$build/app/Pallimex" "$@"
