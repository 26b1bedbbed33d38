#!/usr/bin/env bash
# Runs every fuzz target of the build in $1 for $2 seconds each (default 20),
# side by side, as many at once as there are cores ($FUZZ_JOBS to change
# it), each starting from its seed corpus in fuzz/corpus/<target>/. New
# inputs go to <build>/fuzz/found/<target>/, never into the repo; each
# target's output goes to <build>/fuzz/<target>.log. A crash, a hang (an
# input slower than 10 s) or an out-of-memory stops that target with the
# input saved in <build>/fuzz/artifacts/<target>-*; the others run to their
# end, and the run fails if any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}
max_jobs=${FUZZ_JOBS:-$(nproc)}
# Targets that drive GL or GTK keep leak detection off (those libraries keep
# memory for the life of the process); the others check for leaks too.
leaky_targets=" fuzz_image_moon fuzz_image_landscape "
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz/artifacts"

# Starts one target in the background, its output in its own log.
start_target() {
  local target=$1 corpus=$2
  local exe=$build/fuzz/$target found=$build/fuzz/found/$target leaks=1
  mkdir -p "$found"
  case "$leaky_targets" in *" $target "*) leaks=0 ;; esac
  echo "fuzz: $target for ${seconds}s"
  # A picture header may ask for gigabytes: under ASan that allocation would
  # take seconds (outside it is only address space), so it fails at once
  # instead, as it may on any machine, and the decoder reports the failure.
  ASAN_OPTIONS=detect_leaks=$leaks:allocator_may_return_null=1:max_allocation_size_mb=512 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/artifacts/$target-" "$found" "$corpus" 2>"$build/fuzz/$target.log" &
  target_of_pid[$!]=$target
}

# Waits for one target to end and notes whether it failed.
wait_for_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local target=${target_of_pid[$pid]}
  unset "target_of_pid[$pid]"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz: $target failed (exit status $status)" >&2
  else
    echo "fuzz: $target done: $(grep -E '^stat::number_of_executed_units' "$build/fuzz/$target.log" || true)"
  fi
}

declare -A target_of_pid=()
failed=()
# Stopped early, the run stops the targets it started too.
trap 'for pid in "${!target_of_pid[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  if [ ! -x "$build/fuzz/$target" ]; then
    echo "fuzz: $build/fuzz/$target was not built" >&2
    exit 1
  fi
done
for corpus in fuzz/corpus/*/; do
  [ "${#target_of_pid[@]}" -lt "$max_jobs" ] || wait_for_one
  start_target "$(basename "$corpus")" "$corpus"
done
while [ "${#target_of_pid[@]}" -gt 0 ]; do
  wait_for_one
done

for target in "${failed[@]}"; do
  echo "=== fuzz: $target, last lines of $build/fuzz/$target.log" >&2
  tail -n 60 "$build/fuzz/$target.log" >&2
  saved=$(sed -n 's/.*Test unit written to //p' "$build/fuzz/$target.log")
  echo "fuzz: $target failed; its input is saved in ${saved:-$build/fuzz/artifacts/ (nothing written)}" >&2
done
[ "${#failed[@]}" -eq 0 ]
