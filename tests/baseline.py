#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Whether a program runs on a processor, under qemu's model of it:

    baseline.py greets MODEL -- QEMU PROGRAM
    baseline.py refused MODEL -- QEMU PROGRAM

greets: run on MODEL, the program writes the greeting and exits 0; with
standard output on /dev/full, it reports the failed write and exits 1. (A
compiler may use newer instructions on the error path alone.)
refused: MODEL lacks an instruction that the program uses, which kills it
with SIGILL before it writes anything. Any other end fails, a model that
qemu does not know included; without /dev/full, greets skips (exit 77).
"""

import argparse
import resource
import signal
import sys

sys.dont_write_bytecode = True
from checks import NO_SPACE, SKIPPED, Failure, Program, Skip, check, open_full_device  # noqa: E402


def no_core_file():
    """qemu writes the core of a program that a signal ends, where the
    limit allows it, into the test's folder."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def greets(program):
    program.expect_greeting(*program.run(before=no_core_file))
    with open_full_device() as full:
        status, _, err = program.run(stdout=full, before=no_core_file)
    try:
        program.expect_write_error(status, err, NO_SPACE)
    except Failure as failure:
        raise Failure(f"with standard output on /dev/full: {failure}") from None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("verdict", choices=["greets", "refused"])
    parser.add_argument("model", help="a model that `QEMU -cpu help` lists")
    parser.add_argument("command", nargs="+", help="QEMU [ITS OPTIONS...] PROGRAM")
    options = parser.parse_args()
    *qemu, path = options.command
    program = Program([*qemu, "-cpu", options.model, path])
    try:
        if options.verdict == "greets":
            greets(program)
        else:
            status, out, err = program.run(before=no_core_file)
            check(status == -signal.SIGILL and out == b"",
                  f"exit status {status}, stdout {out!r}, stderr {err!r}: "
                  "expected an illegal instruction (SIGILL) before any output")
    except Failure as failure:
        sys.exit(f"on {options.model}: {failure}")
    except Skip as reason:
        print(reason)
        sys.exit(SKIPPED)
    print(f"on {options.model}: {options.verdict}")


if __name__ == "__main__":
    main()
