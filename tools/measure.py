#!/usr/bin/env python3
"""Measures the figures of docs/performance.md on one build tree (best a Release build):

    tools/measure.py BUILD_DIR [--runs N] [--only NAME,...]

Each figure is the median of N runs (default 5). The benchmark figures come from the benchmark
programs in BUILD_DIR/bench (their counters); the window figures start the game itself in a
window on a private Xvfb display (no GPU: any OpenGL there is Mesa's processor emulation). Peak
memory is the largest resident set of the measured process, as the kernel reports it. Figures a
build cannot give (a counter its benchmarks do not have) are shown as "-".
"""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DISPLAY = ":97"


def bench(build, program, name, runs):
    """The benchmark's counters, one dict per run."""
    exe = os.path.join(build, "bench", program)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        # The game logs to the standard streams: the results go to a file of their own.
        subprocess.run([exe, "--benchmark_filter=^" + name + "(/|$)", "--benchmark_out=" + out.name,
                        "--benchmark_out_format=json", "--benchmark_repetitions=%d" % runs],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        results = json.load(open(out.name))
    rows = [b for b in results["benchmarks"] if b.get("run_type") == "iteration"]
    for row in rows:
        if row.get("error_occurred"):
            sys.exit("%s %s: %s" % (program, name, row.get("error_message")))
    return rows


def median(rows, counter):
    values = [row[counter] for row in rows if counter in row]
    return statistics.median(values) if values else None


def peak_mb(command, env=None):
    code = ("import resource,subprocess,sys;"
            "subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL,check=True);"
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", code] + command, env=env, capture_output=True, text=True, check=True)
    return int(out.stdout.strip()) / 1024.0


class Display:
    def __init__(self, width, height):
        self.size = "%dx%dx24" % (width, height)

    def __enter__(self):
        self.proc = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", self.size, "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if self.proc.poll() is not None:
            sys.exit("Xvfb did not start on " + DISPLAY)
        env = dict(os.environ)
        env["DISPLAY"] = DISPLAY
        env.pop("WAYLAND_DISPLAY", None)
        env["SDL_AUDIODRIVER"] = "dummy"
        return env

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def game(build, save, *args):
    return [os.path.join(build, "vedevuz"), "--save-dir", save] + list(args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="")
    options = parser.parse_args()
    build, runs = os.path.abspath(options.build), options.runs
    only = set(filter(None, options.only.split(",")))
    want = lambda name: not only or name in only
    figures = []

    def report(name, value, unit):
        text = "-" if value is None else ("%.2f" % value if value < 100 else "%.0f" % value)
        figures.append((name, text, unit))
        print("%-34s %10s %s" % (name, text, unit), flush=True)

    if want("draw"):
        rows = bench(build, "RenderBench", "BM_DrawnLevelFrame", runs)
        report("draw_ms_median", median(rows, "draw_ms_median"), "ms (540x960, software)")
        report("draw_ms_p95", median(rows, "draw_ms_p95"), "ms")
        report("allocs_per_frame_drawing", median(rows, "allocs_per_frame"), "allocations per frame, drawn")
        report("draw_allocs_per_frame", median(rows, "draw_allocs_per_frame"), "of them made by drawing")
    if want("allocs"):
        rows = bench(build, "KitchenBench", "BM_KitchenSteadyPlay", runs)
        report("allocs_per_frame_logic", median(rows, "allocs_per_frame"), "allocations per frame, not drawn")
    if want("speed"):
        rows = bench(build, "LevelBench", "BM_AutoplayedLevel", runs)
        report("game_s_per_wall_s_frames", median(rows, "game_s_per_wall_s_frames"), "x (start-up excluded)")
        report("game_s_per_wall_s", median(rows, "game_s_per_wall_s"), "x (start-up included)")
    if want("headless_memory"):
        exe = os.path.join(build, "bench", "RenderBench")
        values = [peak_mb([exe, "--benchmark_filter=BM_DrawnLevelFrame"]) for _ in range(runs)]
        report("peak_mb_headless_drawing", statistics.median(values), "MB")
    with tempfile.TemporaryDirectory() as save:
        if want("first_frame"):
            with Display(540, 960) as env:
                shown, ended = [], []
                for _ in range(runs):
                    shutil.rmtree(os.path.join(save, "s"), ignore_errors=True)
                    start = time.perf_counter()
                    proc = subprocess.Popen(game(build, os.path.join(save, "s"), "--frames", "1", "--window-size", "540x960"),
                                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                    for line in proc.stderr:
                        if "First frame shown" in line and len(shown) < len(ended) + 1:
                            shown.append((time.perf_counter() - start) * 1000.0)
                    proc.wait()
                    ended.append((time.perf_counter() - start) * 1000.0)
                # Builds that do not log the first frame are timed to their exit after it.
                report("exec_to_first_frame_ms", statistics.median(shown) if len(shown) == runs else None,
                       "ms (exec to the log line of the first frame shown, window)")
                report("exec_to_exit_after_frame_1_ms", statistics.median(ended), "ms (exec to exit after one frame, window)")
        for width, height, name in ((540, 960, "peak_mb_window"), (1080, 1920, "peak_mb_window_1080")):
            if not want(name):
                continue
            with Display(width + 100, height + 100) as env:
                values = []
                for _ in range(runs):
                    shutil.rmtree(os.path.join(save, "w"), ignore_errors=True)
                    values.append(peak_mb(game(build, os.path.join(save, "w"), "--frames", "600", "--autoplay", "perfect",
                                               "--skip-tutorial", "--seed", "7", "--window-size", "%dx%d" % (width, height)), env))
                report(name, statistics.median(values), "MB (10 s of a level, %dx%d window)" % (width, height))


if __name__ == "__main__":
    main()
