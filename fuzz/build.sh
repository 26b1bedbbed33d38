#!/usr/bin/env bash
# Configures the clang build with libFuzzer instrumentation in $1 (default
# build-fuzz) and builds the fuzz targets only.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
cmake -S . -B "$dir" -DVEMAR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" --target vemar_fuzzers -j"${BUILD_JOBS:-$(nproc)}"
