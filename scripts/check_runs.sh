#!/usr/bin/env bash
# Runs every check that needs the X display, inside the one Xvfb that
# scripts/test.sh starts: the test suite of the normal build, the same suite
# in the sanitizer build, then each fuzz target for a bounded time.
#
# Leak detection stays on in the sanitizer build except for the tests
# labelled "gui" (GTK and Mesa keep memory for the life of the process and
# never free it); every other finding, leaks included, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CTEST_JOBS:-$(nproc)}
build=${BUILD_DIR:-build}
asan_build=${ASAN_BUILD_DIR:-build-asan}
fuzz_build=${FUZZ_BUILD_DIR:-build-fuzz}

step() { printf '\n=== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

step "tests: $build"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [ -d "$asan_build" ]; then
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  asan_common=strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
  step "tests under ASan+UBSan, leak detection on: $asan_build"
  ASAN_OPTIONS=$asan_common:detect_leaks=1 \
    ctest --test-dir "$asan_build" --output-on-failure -j"$jobs" -LE gui
  step "GUI and GL tests under ASan+UBSan, leak detection off: $asan_build"
  ASAN_OPTIONS=$asan_common:detect_leaks=0 \
    ctest --test-dir "$asan_build" --output-on-failure -j"$jobs" -L gui
fi

if [ -d "$fuzz_build/fuzz" ]; then
  step "fuzz targets: $fuzz_build"
  fuzz/run_all.sh "$fuzz_build" "${FUZZ_SECONDS:-20}"
fi
step "all checks passed"
