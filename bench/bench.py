#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Start-up cost of please, side by side with the floor and with /bin/true.

Builds a bare program that only writes and exits (bench/bare.S), builds please
from each native Linux preset, then measures them all in one run and prints a
Markdown table: time as a ratio to the bare program's (hyperfine), user-space
instructions (valgrind's callgrind), page faults (perf stat), peak resident
memory (GNU time) and stripped size.

Times drift with the machine's load, so they are taken in rounds: each round
times every program, in an order shuffled anew, and gives each program's ratio
to the bare program's time in that same round. The table shows the median of
those ratios and their range over the rounds; a range that is wide or that
straddles another program's median says the difference is noise.

Needs the tools that TOOLS names, each with its Debian package.
"""

import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from instructions import count_instructions  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TOOLS = {"hyperfine": "hyperfine", "valgrind": "valgrind", "perf": "linux-perf",
         "/usr/bin/time": "time", "strip": "binutils", "cc": "gcc"}
PRESETS = ["linux-musl", "default", "linux-dynamic"]
ROUNDS = 10  # hyperfine runs, each timing every program in a shuffled order
RUNS = 200  # runs of each program in a round
SAMPLES = 15  # runs behind each median of page faults and memory


def build():
    """Build the bare program and please from each preset; return the
    programs to measure as (label, path) pairs, the floor first."""
    bare = os.path.join(ROOT, "build", "bench", "bare")
    os.makedirs(os.path.dirname(bare), exist_ok=True)
    subprocess.run(["cc", "-nostdlib", "-static", "-o", bare,
                    os.path.join(ROOT, "bench", "bare.S")], check=True)
    programs = [("bare write+exit", bare)]
    for preset in PRESETS:
        for step in (["cmake", "--preset", preset], ["cmake", "--build", "--preset", preset]):
            subprocess.run(step, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        programs.append((f"please ({preset})", os.path.join(ROOT, "build", preset, "please")))
    programs.append(("/bin/true", "/bin/true"))
    return programs


def time_ratios(paths):
    """For each program, its median time in each round divided by the first
    program's in the same round: one ratio a round."""
    ratios = {path: [] for path in paths}
    for _ in range(ROUNDS):
        order = random.sample(paths, len(paths))
        with tempfile.NamedTemporaryFile(suffix=".json") as report:
            subprocess.run(["hyperfine", "--shell=none", "--warmup", "20", "--runs", str(RUNS),
                            "--style", "none", "--export-json", report.name, *order],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            medians = {result["command"]: result["median"] for result in json.load(report)["results"]}
        for path in paths:
            ratios[path].append(medians[path] / medians[paths[0]])
    return [ratios[path] for path in paths]


def page_faults(path):
    counts = []
    for _ in range(SAMPLES):
        run = subprocess.run(["perf", "stat", "-x,", "-e", "page-faults", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        field = run.stderr.strip().splitlines()[-1].split(",")[0]
        if not field.isdigit():
            return "n/a"
        counts.append(int(field))
    return int(statistics.median(counts))


def peak_memory_kib(path):
    # GNU time's report: its own small child's pages before exec count too,
    # which a child forked from this Python process would swamp.
    peaks = []
    for _ in range(SAMPLES):
        run = subprocess.run(["/usr/bin/time", "-f", "%M", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
        peaks.append(int(run.stderr.split()[-1]))
    return int(statistics.median(peaks))


def stripped_size(path):
    with tempfile.TemporaryDirectory() as directory:
        copy = os.path.join(directory, "stripped")
        subprocess.run(["strip", "-o", copy, path], check=True)
        return os.path.getsize(copy)


def main():
    missing = [f"{tool} (Debian's {package})" for tool, package in TOOLS.items() if not shutil.which(tool)]
    if missing:
        sys.exit(f"bench: not installed: {', '.join(missing)}")
    programs = build()
    ratios = time_ratios([path for _, path in programs])
    print(f"| program | time vs bare: median (range), {ROUNDS} rounds | instructions "
          "| page faults | peak memory | size (stripped) |")
    print("|---|---|---|---|---|---|")
    for (label, path), ratio in zip(programs, ratios):
        print(f"| {label} | {statistics.median(ratio):.2f} ({min(ratio):.2f}–{max(ratio):.2f}) "
              f"| {count_instructions(path):,} "
              f"| {page_faults(path)} | {peak_memory_kib(path)} KiB "
              f"| {stripped_size(path) / 1024:.1f} KiB |")


if __name__ == "__main__":
    main()
