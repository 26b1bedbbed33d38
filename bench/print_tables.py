#!/usr/bin/env python3
"""Helpers of bench/run.sh: input for ravoni-ephem, its timing, and
the benchmark tables of docs/development.md from Google Benchmark's JSON output.

  print_tables.py julian-days N             N Julian days over 1900-2100
  print_tables.py time-tool TOOL DAYS CORES  seconds for DAYS on one core and
                                             split over CORES processes (JSON)
  print_tables.py time-startup HOST PLUGINS DATA ROUNDS
                                             seconds of HOST --snapshot with
                                             the modules and without, in turn
  print_tables.py tables EPHEMERIS TOOL FRAME [THREADED [STARTUP]]
                                             the Markdown tables; FRAME and
                                             THREADED are bench_frame's JSON
                                             on one thread and on the
                                             window's threads, each one file
                                             or several, comma-separated,
                                             whose rounds are pooled
  print_tables.py agree FIRST SECOND         two runs of bench_frame's
                                             ratios side by side (each one
                                             file or several, as above)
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


# The scene of the startup timing: one instant and one direction for both
# runs, the Moon (up, nearly full) and the skyline in view. Left to the
# program, the view would look at the Moon only when a module knows where
# it is (south otherwise), and the sky would be that of the hour the
# benchmark runs: the two runs would draw different frames.
STARTUP_SCENE = ["--time", "2026-12-23T20:00:00Z", "--look", "98,20", "--fov", "60", "--landscapes", "on"]


def time_startup(host, plugin_dir, data_dir, rounds):
    """Wall time of `vemar-host --snapshot` with the modules and with an
    empty plug-in folder, the two started in turn, round after round, each
    drawing STARTUP_SCENE."""
    times = {"with": [], "without": []}
    with tempfile.TemporaryDirectory() as d:
        empty = os.path.join(d, "no-plugins")
        os.mkdir(empty)
        for r in range(int(rounds) + 2):
            for which in (("with", "without") if r % 2 else ("without", "with")):
                cmd = [host, "--plugin-dir", plugin_dir if which == "with" else empty, "--data-dir", data_dir,
                       "--config-dir", os.path.join(d, "config-" + which)] + STARTUP_SCENE + [
                       "--snapshot", os.path.join(d, which + ".png")]
                start = time.perf_counter()
                subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                if r >= 2:
                    times[which].append(time.perf_counter() - start)
    json.dump(times, sys.stdout)


def median(v):
    v = sorted(v)
    n = len(v)
    return (v[n // 2] + v[(n - 1) // 2]) / 2.0


def startup_table(path):
    with open(path) as f:
        t = json.load(f)
    w, wo = median(t["with"]), median(t["without"])
    ratios = sorted(a / b for a, b in zip(t["with"], t["without"]))
    print()
    print("| `vemar-host --snapshot` (%d rounds, in turn) | no module | with the modules | ratio |" % len(ratios))
    print("|---|---|---|---|")
    print("| time to the first frame, medians | %.0f ms | %.0f ms | %.2f (%.2f-%.2f) |" % (
        wo * 1e3, w * 1e3, w / wo, ratios[len(ratios) // 4], ratios[(3 * len(ratios)) // 4]))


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


def tables(ephemeris, tool, frame, threaded=None, startup=None):
    eph, ctx = least(ephemeris)
    print("Machine: %d cores at %.1f GHz. The ephemeris and the tool: the least of repeated runs (other work "
          "only ever adds time).\n" % (ctx["num_cpus"], ctx["mhz_per_cpu"] / 1000.0))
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

    frame_tables(frame, threaded)
    if startup:
        startup_table(startup)


def quantile(v, q):
    """The q-quantile of v, linear between the order statistics (as
    bench/paired_rounds.cpp takes it)."""
    v = sorted(v)
    at = q * (len(v) - 1)
    low = int(at)
    high = min(low + 1, len(v) - 1)
    return v[low] + (v[high] - v[low]) * (at - low)


def pooled_figures(runs):
    """One case's variants over the rounds of several runs: each round's
    ratio and difference is taken against the first variant's timing of
    the same round of the same run, as bench_frame takes them."""
    names = list(runs[0].keys())
    times = {n: sum((r[n]["times_ms"] for r in runs), []) for n in names}
    base = times[names[0]]
    out = {}
    for n in names:
        t = times[n]
        ratios = [a / b for a, b in zip(t, base)]
        out[n] = {"median_ms": quantile(t, 0.5), "ratio": quantile(t, 0.5) / quantile(base, 0.5),
                  "ratio_q1": quantile(ratios, 0.25), "ratio_q3": quantile(ratios, 0.75),
                  "added_ms": quantile([a - b for a, b in zip(t, base)], 0.5)}
    return out


def paired(paths):
    """The paired benchmark's figures: {case: {variant: figures}}, how
    many rounds in how many processes (a phrase), and the llvmpipe
    threads. PATHS names one JSON file of
    bench_frame or several, comma-separated: runs in separate processes,
    whose rounds are pooled. Whatever makes some of a process's frames a
    few per cent faster or slower (where its textures, buffers and
    compiled shaders lie, the machine's state over its half-minute) holds
    for all of its rounds; pooled over several processes, that averages
    out, where more rounds in one process would not."""
    runs = []
    for path in paths.split(","):
        with open(path) as f:
            runs.append(json.load(f))
    cases = {}
    for data in runs:
        for c in data["cases"]:
            cases.setdefault(c["name"], []).append(c["variants"])
    figures = {name: pooled_figures(v) for name, v in cases.items()}
    rounds = sum(d["rounds"] for d in runs)
    if len(runs) == 1:
        return figures, "in one process, %d rounds" % rounds, runs[0]["threads"]
    return figures, "in %d processes, %d rounds in all" % (len(runs), rounds), runs[0]["threads"]


def ratio(v):
    return "%.2f (%.2f-%.2f)" % (v["ratio"], v["ratio_q1"], v["ratio_q3"])


def frame_tables(frame, threaded):
    fr, rounds, threads = paired(frame)
    frame_view_tables(fr, rounds, threads, threaded)
    budget_table(fr, rounds, threads)
    planet_tables(fr)
    if "frame/ground/1024x640" in fr:
        g = fr["frame/ground/1024x640"]
        print()
        print("The ground filling the view (the horizontal view 30 degrees down, 1024x640): %.2f ms without "
              "module, %.2f ms with the modules, ratio %s; the modules add %.2f ms." % (
                  g["no module"]["median_ms"], g["the modules"]["median_ms"], ratio(g["the modules"]),
                  g["the modules"]["added_ms"]))


def frame_view_tables(fr, rounds, threads, threaded):
    sizes = ["320x200", "640x400", "1024x640", "1920x1080"]
    views = [("solar", "3-D solar system"), ("horizontal", "horizontal sky"), ("equatorial", "equatorial sky")]
    print()
    print("Frames timed interleaved %s, %s: medians, and the ratio of the medians "
          "(in brackets the quartiles of the rounds' own ratios)." % (rounds, threads))
    print()
    print("| view | size | empty frame | no module | with the modules | ratio |")
    print("|---|---|---|---|---|---|")
    for v, name in views:
        for size in sizes:
            c = fr["frame/%s/%s" % (v, size)]
            print("| %s | %s | %.2f ms | %.2f ms | %.2f ms | %s |" % (
                name, size, c["empty frame"]["median_ms"], c["no module"]["median_ms"],
                c["the modules"]["median_ms"], ratio(c["the modules"])))
    print()
    print("| view | size | no module | the Moon | the Moon and the landscape | the Moon adds | the landscape adds |")
    print("|---|---|---|---|---|---|---|")
    for v, name in views[1:]:
        for size in sizes[2:]:
            c = fr["frame/%s/%s" % (v, size)]
            moon, full = c["the Moon"], c["the modules"]
            print("| %s | %s | %.2f ms | %.2f ms | %.2f ms | %+.2f ms (%s) | %+.2f ms |" % (
                name, size, c["no module"]["median_ms"], moon["median_ms"], full["median_ms"], moon["added_ms"],
                ratio(moon), full["median_ms"] - moon["median_ms"]))
    if threaded:
        th, th_rounds, th_threads = paired(threaded)
        print()
        print("With the rasteriser's threads as a window has them (%s, %s), against one thread:" % (
            th_threads, th_rounds))
        print()
        print("| view | size | ratio, %s | ratio, %s |" % (threads, th_threads))
        print("|---|---|---|---|")
        for v, name in views[1:]:
            for size in sizes[2:]:
                key = "frame/%s/%s" % (v, size)
                if key in th:
                    print("| %s | %s | %s | %s |" % (name, size, ratio(fr[key]["the modules"]),
                                                     ratio(th[key]["the modules"])))
    print()
    print("| template modules loaded (equatorial view, 320x200) | frame | added per module |")
    print("|---|---|---|")
    t = fr["templates/equatorial/320x200"]
    for n in (0, 1, 2, 10):
        v = t["%d template modules" % n]
        print("| %d | %.3f ms | %s |" % (n, v["median_ms"], "%+.1f us" % (v["added_ms"] / n * 1e3) if n else ""))
    print()
    print("| view (night, 1024x640, no module) | no stars | stars | stars and names | the stars add |")
    print("|---|---|---|---|---|")
    for v, name in views[1:]:
        c = fr["stars/%s" % v]
        print("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms, %.2f ms with their names |" % (
            v, c["no stars"]["median_ms"], c["stars"]["median_ms"], c["stars and names"]["median_ms"],
            c["stars"]["added_ms"], c["stars and names"]["added_ms"]))
    print()
    print("| stars drawn (horizontal view at night, 1024x640, no module) | frame | added per 1000 stars |")
    print("|---|---|---|")
    for name, v in fr["star count/horizontal"].items():
        n = int(name.split()[0])
        print("| %d | %.3f ms | %s |" % (n, v["median_ms"], "%+.3f ms" % (v["added_ms"] / n * 1e3) if n else ""))


def planet_tables(fr):
    if "planet places" not in fr:
        return
    print()
    print("| view (night, 1024x640, no module, no stars) | planets | planets and their names | the names add |")
    print("|---|---|---|---|")
    for v in ("horizontal", "equatorial"):
        c = fr["planets/%s" % v]
        print("| %s | %.2f ms | %.2f ms | %+.2f ms |" % (v, c["planets"]["median_ms"],
                                                       c["planets and their names"]["median_ms"],
                                                       c["planets and their names"]["added_ms"]))
    print()
    c = fr["planet places"]
    print("The planets' places, magnitudes and sizes for one frame: %.1f us with the clock running "
          "(%.1f us at a day a second), %.0f us after a jump to a far date." % (
              c["planet places"]["median_ms"] * 1e3, c["a day a second"]["median_ms"] * 1e3,
              c["after a jump"]["median_ms"] * 1e3))


def budget_table(fr, rounds, threads):
    """What the Moon (its face among it) adds to a 1024x640 sky-view frame."""
    print()
    print("| budget: 1024x640 sky view, %s | the Moon adds (median of the rounds' differences) | ratio |" % threads)
    print("|---|---|---|")
    for v in ("horizontal", "equatorial"):
        m = fr["frame/%s/1024x640" % v]["the Moon"]
        print("| %s | %+.2f ms | %s |" % (v, m["added_ms"], ratio(m)))


def agree(first, second):
    """The two runs' ratios side by side, and the largest difference among
    the frames' ratios (those the tables give as ratios: the modules or
    the Moon against no module) and among the other cases' (the tables
    give those as times: a few stars or names on a frame of a few tenths
    of a millisecond)."""
    a, _, threads = paired(first)
    b, _, _ = paired(second)
    worst = {True: 0.0, False: 0.0}
    print("| case | variant | first run | second run | difference |")
    print("|---|---|---|---|---|")
    for case, variants in a.items():
        for name, v in variants.items():
            if case not in b or name not in b[case] or name in ("no module", "empty frame"):
                continue
            d = b[case][name]["ratio"] - v["ratio"]
            frame = case.startswith("frame/")
            worst[frame] = max(worst[frame], abs(d))
            print("| %s | %s | %.3f | %.3f | %+.3f |" % (case, name, v["ratio"], b[case][name]["ratio"], d))
    print()
    print("Largest difference between the two runs (%s): %.3f in the frames' ratios, %.3f in the other cases'" % (
        threads, worst[True], worst[False]))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "julian-days":
        julian_days(int(args[0]))
    elif cmd == "time-tool":
        time_tool(*args)
    elif cmd == "time-startup":
        time_startup(*args)
    elif cmd == "tables":
        tables(*args)
    elif cmd == "agree":
        agree(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
