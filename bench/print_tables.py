#!/usr/bin/env python3
"""Helpers of bench/run.sh: input for ravoni-ephem, its timing, and the
README's tables from Google Benchmark's JSON output.

  print_tables.py julian-days N             N Julian days over 1900-2100
  print_tables.py time-tool TOOL DAYS CORES  seconds for DAYS on one core and
                                             split over CORES processes (JSON)
  print_tables.py tables EPHEMERIS TOOL FRAME the Markdown tables
"""
import json
import os
import random
import subprocess
import sys
import tempfile
import time


def julian_days(n):
    rng = random.Random(17)
    out = sys.stdout
    for _ in range(n):
        out.write("%.6f\n" % (2415020.5 + rng.random() * 73049.0))


def run_tool(tool, paths):
    """Wall time of one ravoni-ephem process per input file, all at once."""
    start = time.perf_counter()
    procs = [subprocess.Popen([tool], stdin=open(p), stdout=subprocess.DEVNULL) for p in paths]
    for p in procs:
        if p.wait() != 0:
            sys.exit("ravoni-ephem failed")
    return time.perf_counter() - start


def time_tool(tool, days, cores):
    cores = int(cores)
    with open(days) as f:
        lines = f.readlines()
    with tempfile.TemporaryDirectory() as d:
        chunks = []
        for i in range(cores):
            path = os.path.join(d, "part%d" % i)
            with open(path, "w") as f:
                f.writelines(lines[i::cores])
            chunks.append(path)
        one = min(run_tool(tool, [days]) for _ in range(3))
        split = min(run_tool(tool, chunks) for _ in range(3))
    json.dump({"lines": len(lines), "one_core_s": one, "cores": cores, "all_cores_s": split}, sys.stdout)


def least(path):
    """Each benchmark's least time over its repetitions, in milliseconds:
    on a shared machine other work only ever adds time, so the least of
    several runs is the steadiest figure of the work itself."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
            name = b["run_name"]
            out[name] = min(out.get(name, float("inf")), b["real_time"] * scale)
    return out, data["context"]


def tables(ephemeris, tool, frame):
    eph, ctx = least(ephemeris)
    print("Machine: %d cores at %.1f GHz; the least of repeated runs.\n" % (ctx["num_cpus"], ctx["mhz_per_cpu"] / 1000.0))
    print("| dates | `ravoni_computation_ecl` | `eraMoon98` | ratio |")
    print("|---|---|---|---|")
    for arg, label in (("0", "1900-2100"), ("1", "-4000..-3800 and 7800..8000")):
        ours = eph["BM_ravoni_computation_ecl/" + arg] * 1e6
        erfa = eph["BM_eraMoon98/" + arg] * 1e6
        print("| %s | %.0f ns | %.0f ns | %.3f |" % (label, ours, erfa, ours / erfa))
    with open(tool) as f:
        t = json.load(f)
    call_ns = eph["BM_ravoni_computation_ecl/0"] * 1e6
    line_ns = t["one_core_s"] / t["lines"] * 1e9
    print()
    print("| `ravoni-ephem`, %d lines | per line | lines per second | per line / one call |" % t["lines"])
    print("|---|---|---|---|")
    print("| one process | %.0f ns | %.2f million | %.2f |" % (line_ns, t["lines"] / t["one_core_s"] / 1e6, line_ns / call_ns))
    print("| split over %d processes | %.0f ns | %.2f million | |" % (
        t["cores"], t["all_cores_s"] / t["lines"] * 1e9, t["lines"] / t["all_cores_s"] / 1e6))
    print("| `ravoni_computation_ecl` alone, one core | %.0f ns | %.2f million | 1 |" % (call_ns, 1e3 / call_ns))

    fr, _ = least(frame)
    sizes = ["320x200", "640x400", "1024x640", "1920x1080"]
    views = [("0", "3-D solar system"), ("1", "horizontal sky"), ("2", "equatorial sky")]
    print()
    print("| view | size | no module | with the modules | ratio |")
    print("|---|---|---|---|---|")
    for v, name in views:
        for s, size in enumerate(sizes):
            bare = fr["BM_Frame/%s/0/%d" % (v, s)]
            full = fr["BM_Frame/%s/1/%d" % (v, s)]
            print("| %s | %s | %.2f ms | %.2f ms | %.2f |" % (name, size, bare, full, full / bare))
    print()
    print("| view | size | no module | the Moon | the Moon and the landscape | the Moon's share | the landscape's share |")
    print("|---|---|---|---|---|---|---|")
    for v, name in views[1:]:
        for s in (2, 3):
            bare = fr["BM_Frame/%s/0/%d" % (v, s)]
            moon = fr["BM_FrameMoonOnly/%s/%d" % (v, s)]
            full = fr["BM_Frame/%s/1/%d" % (v, s)]
            print("| %s | %s | %.2f ms | %.2f ms | %.2f ms | %+.2f ms | %+.2f ms |" % (
                name, sizes[s], bare, moon, full, moon - bare, full - moon))
    print()
    print("| template modules loaded (equatorial view, 320x200) | frame | added per module |")
    print("|---|---|---|")
    base = fr["BM_FrameModules/0"]
    for n in (0, 1, 2, 10):
        ms = fr["BM_FrameModules/%d" % n]
        print("| %d | %.3f ms | %s |" % (n, ms, "%+.1f us" % ((ms - base) / n * 1e3) if n else ""))
    print()
    print("| stars drawn (horizontal view at night, 1024x640, no module) | frame | added per 1000 stars |")
    print("|---|---|---|")
    with open(frame) as f:
        drawn = {b["run_name"]: int(b.get("stars", 0)) for b in json.load(f)["benchmarks"]
                 if b.get("run_type") == "iteration"}
    none = fr["BM_FrameStarCount/0"]
    for arg in (0, 1000, 4000, 100000):
        name = "BM_FrameStarCount/%d" % arg
        ms, n = fr[name], drawn[name]
        print("| %s%d | %.3f ms | %s |" % ("all, " if arg == 100000 else "", n, ms,
                                         "%+.3f ms" % ((ms - none) / n * 1e3) if n else ""))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "julian-days":
        julian_days(int(args[0]))
    elif cmd == "time-tool":
        time_tool(*args)
    elif cmd == "tables":
        tables(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
