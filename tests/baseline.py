#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Whether a program runs on a processor, under qemu's model of it:

    baseline.py greets MODEL -- QEMU PROGRAM
    baseline.py refused MODEL -- QEMU PROGRAM

greets: run on MODEL, the program writes the greeting and exits 0.
refused: MODEL lacks an instruction that the program uses, which kills it
with SIGILL before it writes anything. Any other end fails, a model that
qemu does not know included.
"""

import argparse
import resource
import signal
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from blackbox import Failure, Program, check  # noqa: E402


def no_core_file():
    """qemu writes the core of a program that a signal ends, where the
    limit allows it, into the test's folder."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("verdict", choices=["greets", "refused"])
    parser.add_argument("model", help="a model that `QEMU -cpu help` lists")
    parser.add_argument("command", nargs="+", help="QEMU [ITS OPTIONS...] PROGRAM")
    options = parser.parse_args()
    *qemu, path = options.command
    program = Program([*qemu, "-cpu", options.model, path])
    status, out, err = program.run(before=no_core_file)
    try:
        if options.verdict == "greets":
            program.expect_greeting(status, out, err)
        else:
            check(status == -signal.SIGILL and out == b"",
                  f"exit status {status}, stdout {out!r}, stderr {err!r}: "
                  "expected an illegal instruction (SIGILL) before any output")
    except Failure as failure:
        sys.exit(f"on {options.model}: {failure}")
    print(f"on {options.model}: {options.verdict}")


if __name__ == "__main__":
    main()
