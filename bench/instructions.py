#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Fail when PROGRAM executes more than MAX user-space instructions from exec
to exit, as counted by valgrind's callgrind (deterministic, unlike a time).
The count is the Ir cost of the summary: line of callgrind's output file,
whose format valgrind documents; its report on stderr is worded for people."""

import argparse
import os
import subprocess
import sys
import tempfile


def read_instructions(path):
    headers = {}
    try:
        with open(path) as output:
            for line in output:
                key, colon, value = line.partition(":")
                if colon and key in ("events", "summary"):
                    headers.setdefault(key, []).append(value.split())
    except FileNotFoundError:
        sys.exit(f"callgrind wrote no output file {path}")
    # One part, as callgrind writes for a program that neither forks nor
    # dumps early: two would each count only their share.
    if [len(headers.get(key, [])) for key in ("events", "summary")] != [1, 1]:
        sys.exit(f"{path}: not one events: line and one summary: line: {headers}")
    (events,), (summary,) = headers["events"], headers["summary"]
    if "Ir" not in events or len(summary) != len(events) \
            or not all(cost.isdigit() for cost in summary):
        sys.exit(f"{path}: no Ir count in the summary: events {events}, summary {summary}")
    return int(summary[events.index("Ir")])


def count_instructions(program, valgrind="valgrind"):
    # The C library's start-up walks the environment and the program's name,
    # so the count would follow the caller's: the program runs with no
    # environment, from its own folder, the same on every machine.
    folder, name = os.path.split(os.path.abspath(program))
    with tempfile.TemporaryDirectory() as scratch:
        output = os.path.join(scratch, "callgrind.out")
        run = subprocess.run(
            [valgrind, "--tool=callgrind", f"--callgrind-out-file={output}", f"./{name}"],
            stdin=subprocess.DEVNULL, capture_output=True, text=True,
            env={}, cwd=folder)
        if run.returncode != 0:
            sys.exit(f"valgrind exited with {run.returncode}:\n{run.stderr}")
        return read_instructions(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--valgrind", default="valgrind", help="valgrind to run")
    parser.add_argument("--max", type=int, required=True)
    parser.add_argument("program")
    options = parser.parse_args()
    count = count_instructions(options.program, options.valgrind)
    print(f"{count} instructions (at most {options.max})")
    sys.exit(0 if count <= options.max else 1)


if __name__ == "__main__":
    main()
