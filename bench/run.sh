#!/bin/bash
# Runs the benchmarks of a build and prints the tables of figures in docs/development.md
# (Markdown), so that they are refreshed from the code and not written by
# hand. Usage: bench/run.sh [BUILD_DIR [KEEP_DIR]] (default build; the
# benchmarks' JSON files are kept in KEEP_DIR when it is given, for
# print_tables.py agree). The frame benchmarks need an X display; without
# one the script starts Xvfb.
#
# The frames compared are timed interleaved in each of four processes
# (bench_frame), their rounds pooled, first with Mesa's llvmpipe
# rasterising on the calling thread (LP_NUM_THREADS=0: the work of one
# core), then with the threads it takes by itself, as in the window. The
# time to the first frame is that of vemar-host --snapshot with the
# modules and without, started in turn.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/bin
for b in bench_ephemeris bench_frame ravoni-ephem vemar-host; do
  [ -x "$bin/$b" ] || { echo "bench/run.sh: $bin/$b is missing (build with libbenchmark-dev installed)" >&2; exit 2; }
done
plugin_dir=$(echo "$build"/stage/lib*/vemar/plugins)
data_dir=$build/stage/share/vemar/
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/bench_ephemeris" --benchmark_repetitions=5 \
  --benchmark_out="$work/ephemeris.json" --benchmark_out_format=json >/dev/null 2>&1

# ravoni-ephem over a million Julian days, on one core and split over all.
python3 "$here/print_tables.py" julian-days 1000000 >"$work/days.txt"
python3 "$here/print_tables.py" time-tool "$bin/ravoni-ephem" "$work/days.txt" "$(nproc)" >"$work/tool.json"

export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
# Four processes of 25 rounds rather than one of 100: whatever makes some
# of a process's frames a little faster or slower (where its buffers lie,
# the machine's state over its half-minute) holds throughout it, and
# pooled over processes that averages out.
frame=() threaded=()
for p in 1 2 3 4; do
  LP_NUM_THREADS=0 "$bin/bench_frame" --rounds=25 --json="$work/frame$p.json" >/dev/null 2>&1
  frame+=("$work/frame$p.json")
done
for p in 1 2 3 4; do
  (unset LP_NUM_THREADS; "$bin/bench_frame" --rounds=25 --filter=frame/ --json="$work/threaded$p.json" >/dev/null 2>&1)
  threaded+=("$work/threaded$p.json")
done
(unset LP_NUM_THREADS; python3 "$here/print_tables.py" time-startup "$bin/vemar-host" "$plugin_dir" "$data_dir" 100 >"$work/startup.json")

if [ -n "${2:-}" ]; then
  mkdir -p "$2" && cp "$work"/*.json "$2"/
fi
join() { local IFS=,; echo "$*"; }
python3 "$here/print_tables.py" tables "$work/ephemeris.json" "$work/tool.json" "$(join "${frame[@]}")" \
  "$(join "${threaded[@]}")" "$work/startup.json"
