#!/usr/bin/env python3
"""Black-box tests for please: run the built program as a user would and check
the bytes on standard output, what it says on standard error and how it ends.

    blackbox.py [--group NAME] [--only CASE,...] -- [LAUNCHER...] PROGRAM

LAUNCHER (wine64, qemu-aarch64-static, ...) runs a program built for another
platform; with none, the program runs natively and the system-call cases,
which need strace, run too. A program whose name ends in .exe is held to
Windows' behaviour where it differs from POSIX (no SIGPIPE, Windows' texts).
"""

import argparse
import contextlib
import os
import pty
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

GREETING = b"hello, world\n"
TIMEOUT = 300  # seconds; a run under emulation can take over a minute


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Program:
    def __init__(self, command):
        self.command = command
        self.windows = command[-1].lower().endswith(".exe")
        self.native = len(command) == 1

    def run(self, args=(), *, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            env=None, before=None, prefix=()):
        """Run the program; return (status, stdout bytes, stderr bytes).
        A status below zero is the signal that ended it."""
        result = subprocess.run(
            [*prefix, *self.command, *args], stdin=stdin, stdout=stdout,
            stderr=subprocess.PIPE, env=env, preexec_fn=before, timeout=TIMEOUT)
        return result.returncode, result.stdout, result.stderr

    def expect_greeting(self, status, out, err):
        check(status == 0, f"exit status {status}, stderr {err!r}")
        check(out == GREETING, f"stdout {out!r}")
        check(err == b"", f"stderr {err!r}")

    def expect_write_error(self, status, err, posix_reason, windows_reasons):
        """Exit 1 and one line with the system's reason. Windows' reasons are
        given as Windows words them and as Wine does."""
        check(status == 1, f"exit status {status}, expected 1")
        reasons = windows_reasons if self.windows else [posix_reason]
        expected = [b"please: write error: " + r.encode() + b"\n" for r in reasons]
        check(err in expected, f"stderr {err!r}, expected one of {expected!r}")


CASES = []


def case(group, name, windows=True):
    """Register a case; windows=False for one that a Windows program, as
    Wine runs it, cannot express."""
    def register(function):
        CASES.append((group, name, windows, function))
        return function
    return register


# --- Output: the same 13 bytes wherever they go ------------------------------

@case("output", "pipe")
def _(program):
    program.expect_greeting(*program.run())


@case("output", "file")
def _(program):
    with tempfile.TemporaryFile() as file:
        status, _, err = program.run(stdout=file)
        file.seek(0)
        program.expect_greeting(status, file.read(), err)


@case("output", "file-append")
def _(program):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "log")
        with open(path, "wb") as file:
            file.write(b"before\n")
        with open(path, "ab") as file:
            status, _, err = program.run(stdout=file)
        with open(path, "rb") as file:
            program.expect_greeting(status, file.read().removeprefix(b"before\n"), err)


def read_terminal(master):
    """Everything written to a pseudo-terminal whose other side has closed."""
    data = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # EIO: no writer left
            return data
        if not chunk:
            return data
        data += chunk


@case("output", "terminal")
def _(program):
    master, slave = pty.openpty()
    try:
        status, _, err = program.run(stdout=slave)
        os.close(slave)
        shown = read_terminal(master)
    finally:
        os.close(master)
    if program.windows:
        # Wine's console hides the cursor around the write and puts in a CR
        # of its own before the terminal's: on screen, still one line.
        shown = re.sub(rb"\x1b\[\?25[lh]", b"", shown).replace(b"\r\r\n", b"\r\n")
    # The terminal turns the line feed into CR LF: one line, cursor on the next.
    check(shown.endswith(b"\r\n"), f"terminal shows {shown!r}")
    program.expect_greeting(status, shown.replace(b"\r\n", b"\n"), err)


# --- Arguments and environment: never read, change nothing --------------------

ARGUMENTS = {
    "options": ["--help", "--version", "-h", "-v", "-n"],
    "double-dash": ["--", "--help"],
    "empty": [""],
    "format-directives": ["%s%n%d", "%%", "\\n"],
    "long": ["x" * 100_000],
    "thousands": [str(n) for n in range(5000)],
    "not-utf8": [b"\xff\xfe", b"caf\xe9", b"\xc3"],
}

# Windows joins them into one command line of at most 32767 characters.
WINDOWS_ARGUMENTS = {"long": ["x" * 30_000], "thousands": [str(n) for n in range(3000)]}


def arguments_case(name, args):
    @case("arguments", name)
    def _(program):
        program.expect_greeting(*program.run(
            WINDOWS_ARGUMENTS.get(name, args) if program.windows else args))


for name, args in ARGUMENTS.items():
    arguments_case(name, args)


@case("arguments", "environment")
def _(program):
    tables = {
        "locale": {**os.environ, "LANG": "tr_TR.UTF-8", "LC_ALL": "tr_TR.UTF-8",
                   "LC_MESSAGES": "de_DE.ISO-8859-1"},
        "posix": {**os.environ, "POSIXLY_CORRECT": "1", "TERM": "dumb"},
    }
    if program.native:  # a launcher needs its own environment to start
        tables["empty"] = {}
    for name, env in tables.items():
        try:
            program.expect_greeting(*program.run(env=env))
        except Failure as failure:
            raise Failure(f"{name}: {failure}")


# --- Standard input: never read, never waited for ----------------------------

def close_stdin():
    os.close(0)


@case("input", "stdin-closed")
def _(program):
    program.expect_greeting(*program.run(stdin=None, before=close_stdin))


@contextlib.contextmanager
def held_open(pair):
    """Give the program the first of a pair of descriptors; hold the second
    open and silent, so that a run that read would hang."""
    theirs, ours = pair
    try:
        yield theirs
    finally:
        os.close(theirs)
        os.close(ours)


STDIN = {
    "stdin-empty": lambda: contextlib.nullcontext(subprocess.DEVNULL),
    "stdin-silent-pipe": lambda: held_open(os.pipe()),
    "stdin-terminal": lambda: held_open(pty.openpty()[::-1]),
}


def stdin_case(name, source):
    @case("input", name)
    def _(program):
        with source() as stdin:
            program.expect_greeting(*program.run(stdin=stdin))


for name, source in STDIN.items():
    stdin_case(name, source)


# --- Failures: a greeting that was not written is never reported as success --

def close_stdout():
    os.close(1)


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


@case("failures", "stdout-closed")
def _(program):
    status, _, err = program.run(stdout=None, before=close_stdout)
    program.expect_write_error(status, err, "Bad file descriptor",
                               ["The handle is invalid.", "Invalid handle."])


# Not for Windows programs: Wine's own server connection would take the two
# freed descriptors, and the program's standard error with them.
@case("failures", "stdout-and-stderr-closed", windows=False)
def _(program):
    # Nowhere to say why: the status alone must tell, and nothing may crash.
    def close_both():
        os.close(1)
        os.close(2)

    status, _, _ = program.run(stdout=None, before=close_both)
    check(status == 1, f"exit status {status}, expected 1")


@case("failures", "stdout-read-only")
def _(program):
    with tempfile.NamedTemporaryFile() as file, open(file.name, "rb") as read_only:
        status, _, err = program.run(stdout=read_only)
        check(os.path.getsize(file.name) == 0, "bytes reached a read-only file")
    program.expect_write_error(status, err, "Bad file descriptor",
                               ["Access is denied.", "Invalid handle."])


@case("failures", "full-device")
def _(program):
    with open("/dev/full", "wb") as full:
        status, _, err = program.run(stdout=full)
    program.expect_write_error(status, err, "No space left on device",
                               ["There is not enough space on the disk.", "Disk full."])


WINDOWS_BROKEN_PIPE = ["The pipe is being closed.", "Pipe not connected."]


def widowed_pipe():
    """The writing end of a pipe whose reader is gone."""
    reader, writer = os.pipe()
    os.close(reader)
    return writer


@case("failures", "broken-pipe")
def _(program):
    writer = widowed_pipe()
    try:
        status, _, err = program.run(stdout=writer)  # SIGPIPE at its default
    finally:
        os.close(writer)
    if program.windows:  # no SIGPIPE: the write fails like any other
        program.expect_write_error(status, err, None, WINDOWS_BROKEN_PIPE)
    else:
        check(status == -signal.SIGPIPE, f"exit status {status}, expected SIGPIPE")
        check(err == b"", f"stderr {err!r}")


@case("failures", "broken-pipe-sigpipe-ignored")
def _(program):
    writer = widowed_pipe()
    try:
        status, _, err = program.run(stdout=writer, before=ignore_sigpipe)
    finally:
        os.close(writer)
    program.expect_write_error(status, err, "Broken pipe", WINDOWS_BROKEN_PIPE)


@case("failures", "short-write", windows=False)  # a POSIX file-size limit
def _(program):
    # A file-size limit of 5 bytes: the first write takes "hello", the second
    # is refused with EFBIG (SIGXFSZ ignored), which must end in exit 1.
    def limit_file_size():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (5, 5))

    with tempfile.TemporaryFile() as file:
        status, _, err = program.run(stdout=file, before=limit_file_size)
        file.seek(0)
        written = file.read()
    check(written == GREETING[:5], f"file holds {written!r}")
    program.expect_write_error(status, err, "File too large", [])


# --- System calls, seen through strace (native runs only) --------------------

def traced(program, *strace_options):
    """Run under strace; return (status, stdout, stderr, system call lines)."""
    strace = shutil.which("strace")
    check(strace, "strace is not installed")
    with tempfile.NamedTemporaryFile("r") as log:
        status, out, err = program.run(
            prefix=[strace, "-qq", "-o", log.name, *strace_options])
        calls = [re.sub(r"\s+= ", " = ", line) for line in log.read().splitlines()
                 if not line.startswith("execve(")]
    return status, out, err, calls


def calls_named(calls, *names):
    return [c for c in calls if re.match(r"(%s)\(" % "|".join(names), c)]


@case("syscalls", "one-write-nothing-opened-or-read")
def _(program):
    status, out, err, calls = traced(program, "-s", "64")
    program.expect_greeting(status, out, err)
    writes = calls_named(calls, "write", "writev", "pwrite64")
    check(writes == ['write(1, "hello, world\\n", 13) = 13'], f"writes: {writes}")
    opened = calls_named(calls, "open", "openat", "openat2", "creat")
    check(not opened, f"opened: {opened}")
    reads = calls_named(calls, "read", "readv", "pread64", "preadv", "preadv2")
    check(not reads, f"read: {reads}")


@case("syscalls", "interrupted-write-retried")
def _(program):
    status, out, err, calls = traced(program, "-e", "inject=write:error=EINTR:when=1")
    program.expect_greeting(status, out, err)
    check(len(calls_named(calls, "write")) == 2, f"calls: {calls}")


@case("syscalls", "short-write-continued")
def _(program):
    # The first write is skipped but claims 5 bytes: the rest must follow
    # from the sixth byte on, and the run counts as a success.
    status, out, err, calls = traced(program, "-e", "inject=write:retval=5:when=1")
    check(status == 0, f"exit status {status}, stderr {err!r}")
    check(out == GREETING[5:], f"stdout {out!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--group", help="run only this group of cases")
    parser.add_argument("--only", help="run only these cases (comma-separated)")
    parser.add_argument("command", nargs="+", help="[LAUNCHER...] PROGRAM")
    options = parser.parse_args()
    program = Program(options.command)

    selected = [(g, n, f) for g, n, windows, f in CASES
                if (options.group in (None, g))
                and (options.only is None or n in options.only.split(","))
                and (windows or not program.windows)
                and (g != "syscalls" or program.native)]
    if not selected:
        sys.exit("no case selected")

    passed = failed = 0
    for group, name, function in selected:
        try:
            function(program)
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed += 1
            print(f"FAIL {group}/{name}: {failure}", flush=True)
        else:
            passed += 1
            print(f"ok   {group}/{name}", flush=True)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
