#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Fail when PROGRAM executes more than MAX user-space instructions from exec
to exit, as counted by valgrind's callgrind (deterministic, unlike a time)."""

import argparse
import os
import re
import subprocess
import sys


def count_instructions(program, valgrind="valgrind"):
    # The C library's start-up walks the environment and the program's name,
    # so the count would follow the caller's: the program runs with no
    # environment, from its own folder, the same on every machine.
    folder, name = os.path.split(os.path.abspath(program))
    run = subprocess.run(
        [valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null", f"./{name}"],
        stdin=subprocess.DEVNULL, capture_output=True, text=True, check=True,
        env={}, cwd=folder)
    found = re.search(r"Collected : (\d+)", run.stderr)
    if not found:
        sys.exit(f"no instruction count in valgrind's report:\n{run.stderr}")
    return int(found.group(1))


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
