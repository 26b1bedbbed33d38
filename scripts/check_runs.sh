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

# What the tests' libraries keep in the user's folders (GTK's file chooser
# settings, Mesa's shader cache, anything a test would store under the
# user's configuration or data) goes to folders of the build tree instead,
# so that a run leaves nothing outside it and finds nothing a run before
# left there. The shader cache stays from one run to the next in the build.
case "$build" in
  /*) user_dirs=$build/test-user-dirs ;;
  *) user_dirs=$PWD/$build/test-user-dirs ;;
esac
mkdir -p "$user_dirs/config" "$user_dirs/cache" "$user_dirs/data"
export XDG_CONFIG_HOME=$user_dirs/config XDG_CACHE_HOME=$user_dirs/cache XDG_DATA_HOME=$user_dirs/data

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
