#!/usr/bin/env bash
# Runs every fuzz target of the build in $1 for $2 seconds each (default 20),
# starting from its seed corpus in fuzz/corpus/<target>/. New inputs go to
# <build>/fuzz/found/<target>/, never into the repo; a crash, a hang (an
# input slower than 10 s) or an out-of-memory stops the run with the input
# saved in <build>/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}
# Targets that drive GL or GTK keep leak detection off (those libraries keep
# memory for the life of the process); the others check for leaks too.
leaky_targets=" fuzz_image_moon fuzz_image_landscape "
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz/artifacts"
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  exe=$build/fuzz/$target
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe was not built" >&2
    exit 1
  fi
  found=$build/fuzz/found/$target
  mkdir -p "$found"
  leaks=1
  case "$leaky_targets" in *" $target "*) leaks=0 ;; esac
  # A picture header may ask for gigabytes: under ASan that allocation would
  # take seconds (outside it is only address space), so it fails at once
  # instead, as it may on any machine, and the decoder reports the failure.
  export ASAN_OPTIONS=detect_leaks=$leaks:allocator_may_return_null=1:max_allocation_size_mb=512
  echo "fuzz: $target for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$target-" "$found" "$corpus" 2>"$build/fuzz/$target.log" || {
    tail -n 60 "$build/fuzz/$target.log" >&2
    echo "fuzz: $target failed; input saved under $build/fuzz/artifacts/" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz/$target.log" || true
done
