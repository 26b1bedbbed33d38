#!/usr/bin/env bash
# Configures the clang build with libFuzzer instrumentation in $1 (default
# build-fuzz), with any further CMake options given after it, and builds the
# fuzz targets only.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
shift $(($# > 0 ? 1 : 0))
cmake -S . -B "$dir" -DVEMAR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$@" >/dev/null
cmake --build "$dir" --target vemar_fuzzers -j"${BUILD_JOBS:-$(nproc)}"
