#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under one Xvfb with
# Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
