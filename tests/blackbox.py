#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Black-box tests for please: run the built program as a user would and check
the bytes on standard output, what it says on standard error and how it ends.

    blackbox.py [--list] [--only GROUP[/CASE],...] [--strace STRACE]
                [--write-hook WITH_WRITE_HOOK] -- [LAUNCHER...] PROGRAM

LAUNCHER (wine64, qemu-aarch64-static, ...) runs a program built for another
platform; with none, the program runs natively and the system-call cases
run too, under STRACE (skipped without it). A program whose name ends in
.exe is held to Windows' behaviour where it differs from POSIX (no SIGPIPE,
Windows' texts); WITH_WRITE_HOOK, the tests' with-write-hook.exe, fakes the
outcomes of its writes (tests/windows/).
A case that this host cannot stage is skipped; the exit status is 1 when a
case failed, else SKIPPED (77) when every case selected was skipped, else 0.
"""

import argparse
import contextlib
import importlib
import locale
import os
import re
import signal
import subprocess
import sys
import tempfile
import typing

sys.dont_write_bytecode = True
from checks import (GREETING, NO_SPACE, SKIPPED, Failure, Hang, Program, Reason, Skip,  # noqa: E402
                    check, ended, open_full_device, windows_path)


def posix_module(name):
    """A module that only POSIX hosts have (pty, resource)."""
    try:
        return importlib.import_module(name)
    except ImportError:
        raise Skip(f"no {name} module on this host") from None


def host_signal(name):
    """A signal by name, where the host has it."""
    number = getattr(signal, name, None)
    if number is None:
        raise Skip(f"no {name} on this host")
    return number


def missing_locale(name):
    """Why the host cannot run a program in the locale NAME; None where it can."""
    try:
        saved = locale.setlocale(locale.LC_ALL)
        locale.setlocale(locale.LC_ALL, name)
    except locale.Error:
        return f"no {name} locale (Debian's locales: enable it in /etc/locale.gen, then run locale-gen)"
    locale.setlocale(locale.LC_ALL, saved)
    return None


def in_locale(name):
    """An environment in the locale NAME, where the host has it."""
    reason = missing_locale(name)
    if reason:
        raise Skip(reason)
    return {**os.environ, "LANG": name, "LC_ALL": name}


BAD_HANDLE = Reason(["Bad file descriptor"], ["The handle is invalid.", "Invalid handle."])
BROKEN_PIPE = Reason(["Broken pipe"], ["The pipe is being closed.", "Pipe not connected."])
FILE_TOO_LARGE = Reason(["File too large"], [])


CASES = []


def case(group, name=None, windows=True, posix=True, language=None):
    """Register a case, named after its function (output_pipe: output/pipe)
    unless a table gives NAME; windows=False for one that a Windows program
    cannot express (under Wine or on Windows), posix=False for one about
    Windows alone. A case with a LANGUAGE, a locale, is given an environment
    in it, and skips where the host lacks it."""
    def register(function):
        prefix = group + "_"
        assert name or function.__name__.startswith(prefix), function.__name__
        case_name = name or function.__name__[len(prefix):].replace("_", "-")
        CASES.append((group, case_name, windows, posix, language, function))
        return function
    return register


# --- Output: the same 13 bytes wherever they go ------------------------------

@case("output")
def output_pipe(program):
    program.expect_greeting(*program.run())


@case("output")
def output_file(program):
    with tempfile.TemporaryFile() as file:
        status, _, err = program.run(stdout=file)
        file.seek(0)
        program.expect_greeting(status, file.read(), err)


def expect_greeting_after_earlier_line(program, file, status, err):
    """The file holds the line an earlier writer left, then the greeting."""
    file.seek(0)
    whole = file.read()
    check(whole.startswith(b"before\n"), f"file holds {whole!r}")
    program.expect_greeting(status, whole[len(b"before\n"):], err)


@case("output")  # please >> log
def output_file_append(program):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "log")
        with open(path, "wb") as file:
            file.write(b"before\n")
        with open(path, "ab") as file:
            status, _, err = program.run(stdout=file)
        with open(path, "rb") as file:
            expect_greeting_after_earlier_line(program, file, status, err)


@case("output")  # (echo before; please) > log
def output_file_after_earlier_writer(program):
    # Not appending: only the descriptor's offset says where to go on.
    with tempfile.TemporaryFile() as file:
        file.write(b"before\n")
        file.flush()
        status, _, err = program.run(stdout=file)
        expect_greeting_after_earlier_line(program, file, status, err)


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


def run_on_terminal(program, stream, **options):
    """Run with STREAM ("stdout" or "stderr") on a pseudo-terminal; return
    (status, stdout, stderr) with what the terminal showed in its place."""
    master, slave = posix_module("pty").openpty()
    try:
        try:
            status, out, err = program.run(**{stream: slave}, **options)
        finally:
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
    shown = shown.replace(b"\r\n", b"\n")
    return (status, shown, err) if stream == "stdout" else (status, out, shown)


@case("output")
def output_terminal(program):
    program.expect_greeting(*run_on_terminal(program, "stdout"))


# --- Arguments and environment: never read, change nothing --------------------

ARGUMENTS = {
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
    def given_arguments(program):
        program.expect_greeting(*program.run(
            WINDOWS_ARGUMENTS.get(name, args) if program.windows else args))


for name, args in ARGUMENTS.items():
    arguments_case(name, args)


def expect_greeting_from_each(program, runs):
    """Run once for each of RUNS (a label and the run's options); fail naming
    every run that did not greet."""
    wrong = []
    for label, options in runs.items():
        try:
            program.expect_greeting(*program.run(**options))
        except Hang:
            raise
        except Failure as failure:
            wrong.append(f"{label}: {failure}")
    check(not wrong, "\n  ".join(wrong))


@case("arguments")
def arguments_options(program):
    # Each on a command line of its own, first, where a program that parsed
    # options would honour it.
    expect_greeting_from_each(program, {option: {"args": [option]} for option in
                                        ["--help", "--version", "-h", "-v", "-n"]})


@case("arguments")
def arguments_environment(program):
    runs = {"posix": {"env": {**os.environ, "POSIXLY_CORRECT": "1", "TERM": "dumb"}}}
    if program.native:  # a launcher needs its own environment to start
        runs["empty"] = {"env": {}}
    expect_greeting_from_each(program, runs)


@case("arguments", language="tr_TR.UTF-8")
def arguments_locale(program, turkish):
    # Turkish cases its i's unlike any other language, which trips up text
    # compared without regard to case.
    program.expect_greeting(*program.run(env=turkish))


# --- Standard input: never read, never waited for ----------------------------

def close_stdin():
    os.close(0)


@case("input")
def input_stdin_closed(program):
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
    "stdin-terminal": lambda: held_open(posix_module("pty").openpty()[::-1]),
}


def stdin_case(name, source):
    @case("input", name)
    def given_stdin(program):
        with source() as stdin:
            program.expect_greeting(*program.run(stdin=stdin))


for name, source in STDIN.items():
    stdin_case(name, source)


# --- Failures: a greeting that was not written is never reported as success --

def close_stdout():
    os.close(1)


@case("failures")
def failures_stdout_closed(program):
    status, _, err = program.run(stdout=None, before=close_stdout)
    program.expect_write_error(status, err, BAD_HANDLE)


# Not for Windows programs: Wine's own server connection would take the two
# freed descriptors, and the program's standard error with them.
@case("failures", windows=False)
def failures_stdout_and_stderr_closed(program):
    # Nowhere to say why: the status alone must tell, and nothing may crash.
    def close_both():
        os.close(1)
        os.close(2)

    status, _, _ = program.run(stdout=None, before=close_both)
    check(status == 1, f"exit status {status}, expected 1")


@case("failures")
def failures_stdout_read_only(program):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "empty")
        open(path, "wb").close()
        with open(path, "rb") as read_only:
            status, _, err = program.run(stdout=read_only)
        check(os.path.getsize(path) == 0, "bytes reached a read-only file")
    program.expect_write_error(status, err, Reason(["Bad file descriptor"],
                                                   ["Access is denied.", "Invalid handle."]))


@case("failures")
def failures_full_device(program):
    with open_full_device() as full:
        status, _, err = program.run(stdout=full)
    program.expect_write_error(status, err, NO_SPACE)


def widowed_pipe():
    """The writing end of a pipe whose reader is gone."""
    reader, writer = os.pipe()
    os.close(reader)
    return writer


@case("failures")
def failures_broken_pipe(program):
    writer = widowed_pipe()
    try:
        status, _, err = program.run(stdout=writer)  # SIGPIPE at its default
    finally:
        os.close(writer)
    if program.windows:  # no SIGPIPE: the write fails like any other
        program.expect_write_error(status, err, BROKEN_PIPE)
    else:
        check(status == -signal.SIGPIPE, f"exit status {status}, expected SIGPIPE")
        check(err == b"", f"stderr {err!r}")


@case("failures")
def failures_broken_pipe_sigpipe_ignored(program):
    sigpipe = host_signal("SIGPIPE")
    writer = widowed_pipe()
    try:
        status, _, err = program.run(
            stdout=writer, before=lambda: signal.signal(sigpipe, signal.SIG_IGN))
    finally:
        os.close(writer)
    program.expect_write_error(status, err, BROKEN_PIPE)


# Wine speaks German where glibc has the locale.
GERMAN = "de_DE.UTF-8"
GERMAN_REASON = "please: write error: Datenträger voll.\n"


@case("failures", posix=False, language=GERMAN)
def failures_full_device_german_console(program, german):
    # The reason shows on a console as the system words it, whatever the
    # language: not its ANSI bytes read through the console's code page.
    with open_full_device() as full:
        status, _, shown = run_on_terminal(program, "stderr", stdout=full, env=german)
    check(status == 1, f"exit status {status}, expected 1")
    expected = GERMAN_REASON.encode()
    check(shown == expected, f"console shows {shown!r}, expected {expected!r}")


@case("failures", posix=False, language=GERMAN)
def failures_full_device_german_pipe(program, german):
    # To a pipe or a file the reason goes in the ANSI code page, as other
    # Windows programs write it: Western European (1252) in German.
    with open_full_device() as full:
        status, _, err = program.run(stdout=full, env=german)
    check(status == 1, f"exit status {status}, expected 1")
    expected = GERMAN_REASON.encode("cp1252")
    check(err == expected, f"stderr {err!r}, expected {expected!r}")


def at_file_size_limit(program, disposition):
    """Run with a file-size limit of 5 bytes and SIGXFSZ at DISPOSITION: the
    first write takes "hello", the second is refused. Returns (status,
    stderr)."""
    resource = posix_module("resource")
    sigxfsz = host_signal("SIGXFSZ")

    def limit_file_size():
        signal.signal(sigxfsz, disposition)
        resource.setrlimit(resource.RLIMIT_FSIZE, (5, 5))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGXFSZ's default dumps core

    with tempfile.TemporaryFile() as file:
        status, _, err = program.run(stdout=file, before=limit_file_size)
        file.seek(0)
        written = file.read()
    check(written == GREETING[:5], f"file holds {written!r}")
    return status, err


# POSIX file-size limits:
@case("failures", windows=False)
def failures_file_size_limit(program):
    # As with a widowed pipe, the signal ends it.
    status, err = at_file_size_limit(program, signal.SIG_DFL)
    check(status == -signal.SIGXFSZ, f"{ended(status)}, expected to be killed by SIGXFSZ")
    check(err == b"", f"stderr {err!r}")


@case("failures", windows=False)
def failures_short_write(program):
    # SIGXFSZ ignored: the refused write fails with EFBIG.
    status, err = at_file_size_limit(program, signal.SIG_IGN)
    program.expect_write_error(status, err, FILE_TOO_LARGE)


# --- System calls, seen through strace (native runs only) --------------------

def traced(program, *strace_options):
    """Run under strace; return (status, stdout, stderr, system call lines).
    Strings in the lines are in hex (-xx), whole (-s)."""
    if not program.strace:
        raise Skip("no --strace: the system-call cases run under strace")
    with tempfile.NamedTemporaryFile("r") as log:
        status, out, err = program.run(
            prefix=[program.strace, "-qq", "-xx", "-s", "256", "-o", log.name, *strace_options])
        calls = [re.sub(r"\s+= ", " = ", line) for line in log.read().splitlines()
                 if not line.startswith("execve(")]
    return status, out, err, calls


def calls_named(calls, *names):
    return [c for c in calls if re.match(r"(%s)\(" % "|".join(names), c)]


def written(calls):
    """(descriptor, bytes) of each write call, whatever it returned."""
    found = [re.match(r'write\((\d+), "((?:\\x[0-9a-f]{2})*)"', c) for c in calls_named(calls, "write")]
    return [(int(m[1]), bytes.fromhex(m[2].replace("\\x", ""))) for m in found]


@case("syscalls", windows=False)
def syscalls_one_write_nothing_opened_or_read(program):
    if program.fell_back_to_dynamic:
        raise Skip("needs a static program, but no static C library linked: "
                   "the dynamic loader opens and reads files of its own")
    status, out, err, calls = traced(program)
    program.expect_greeting(status, out, err)
    check(calls_named(calls, "writev", "pwrite64") == [], f"calls: {calls}")
    writes = calls_named(calls, "write")
    check(len(writes) == 1 and writes[0].endswith(" = 13"), f"writes: {writes}")
    check(written(calls) == [(1, GREETING)], f"writes: {writes}")
    opened = calls_named(calls, "open", "openat", "openat2", "creat")
    check(not opened, f"opened: {opened}")
    reads = calls_named(calls, "read", "readv", "pread64", "preadv", "preadv2")
    check(not reads, f"read: {reads}")


# --- Every outcome of a write, faked: by strace on POSIX, by a hook on Windows

class WriteOutcome(typing.NamedTuple):
    """An outcome of a write to standard output, faked by strace's injection
    on POSIX and by write-hook.dll's outcomes on Windows (None where that way
    cannot give it), and what the program must make of it: its exit status,
    the bytes that reach standard output, the bytes each write to it asked
    for, and the reason on the error line after them, which must go out
    whole, in one write. A faked count skips the real write, so only the
    bytes after it reach the output."""
    strace: typing.Optional[str]
    hook: typing.Optional[str]
    status: int
    out: bytes
    writes: list
    reason: typing.Optional[Reason] = None


WRITE_FAULT = Reason(["Input/output error", "I/O error"],
                     ["The system cannot write to the specified device.", "Write fault."])

# Errors that a write fails with: faked on POSIX by name, on Windows by code
# where given (one with the system's text is enough there, and one without).
WRITE_ERRORS = [
    ("EIO", None, WRITE_FAULT),
    ("ENOSPC", None, NO_SPACE),
    ("EDQUOT", None, Reason(["Disk quota exceeded", "Quota exceeded"], [])),
    ("EFBIG", None, FILE_TOO_LARGE),
    ("EPIPE", None, BROKEN_PIPE),
    ("EAGAIN", None, Reason(["Resource temporarily unavailable"], [])),
    ("EBADF", 6, BAD_HANDLE),  # ERROR_INVALID_HANDLE
    # Bit 29 marks an application's own codes, which have no system text.
    (None, 0x20000001, Reason([], ["error 536870913"])),
]

WRITE_OUTCOMES = [
    # Short, then the rest: the program goes on where the count says.
    *[WriteOutcome(f"retval={k}:when=1", f"{k},real", 0, GREETING[k:], [GREETING, GREETING[k:]])
      for k in range(1, len(GREETING))],
    # More than was asked: a fault, never a wrapped count.
    WriteOutcome("retval=14:when=1", "14,real", 1, b"", [GREETING], WRITE_FAULT),
    WriteOutcome("error=EINTR:when=1..2", None, 0, GREETING, [GREETING] * 3),
    *[WriteOutcome(None if name is None else f"error={name}:when=1",
                   None if code is None else f"error={code}", 1, b"", [GREETING], reason)
      for name, code, reason in WRITE_ERRORS],
    # No progress, ever: under strace the error line gets none either, so
    # only the status and the writes show that the program gave up.
    WriteOutcome("retval=0", "0", 1, b"", [GREETING], NO_SPACE),
    # Short, then no progress (strace fakes one count a run).
    WriteOutcome(None, "5,0", 1, b"", [GREETING, GREETING[5:]], NO_SPACE),
]


def traced_writes(program, injection):
    """Run under strace with INJECTION into its writes; return (status,
    stdout, the (descriptor, bytes) of each write)."""
    status, out, _, calls = traced(program, "-e", "trace=write", "-e", f"inject=write:{injection}")
    return status, out, written(calls)


# The status with which write-hook.dll ends a program that keeps on writing.
ENDLESS_WRITES = 124


def hooked_writes(program, faults):
    """Run a Windows program with write-hook.dll faking FAULTS; return
    (status, stdout, the (stream, bytes) of each write to standard output
    and error)."""
    if not program.write_hook:
        raise Skip("no --write-hook: give the tests' with-write-hook.exe")
    with tempfile.TemporaryDirectory() as directory:
        log = os.path.join(directory, "writes")
        status, out, err = program.run(via=program.write_hook, env={
            **os.environ, "WRITE_HOOK_FAULTS": faults, "WRITE_HOOK_LOG": windows_path(log)})
        if status == ENDLESS_WRITES:
            raise Hang("still writing at the 100th write")
        try:
            with open(log) as lines:
                writes = [(int(line[0]), bytes.fromhex(line[2:])) for line in lines]
            return status, out, writes
        except FileNotFoundError:
            raise Failure(f"write-hook.dll recorded nothing: exit status {status}, "
                          f"stderr {err!r}") from None


def same_writes(actual, expected):
    return len(actual) == len(expected) and all(
        fd == want_fd and (data in want if isinstance(want, list) else data == want)
        for (fd, data), (want_fd, want) in zip(actual, expected))


def every_write_outcome(program):
    faked_writes = hooked_writes if program.windows else traced_writes
    wrong = []
    for outcome in WRITE_OUTCOMES:
        fault = outcome.hook if program.windows else outcome.strace
        if fault is None:
            continue
        try:
            status, out, writes = faked_writes(program, fault)
        except Hang as hang:
            raise Hang(f"{fault}: {hang}") from None
        expected = [(1, data) for data in outcome.writes]
        if outcome.reason:
            expected.append((2, outcome.reason.lines(program.windows)))
        if (status, out) != (outcome.status, outcome.out) or not same_writes(writes, expected):
            wrong.append(f"{fault}: status {status}, stdout {out!r}, writes {writes}")
    check(not wrong, "\n  ".join(["wrong outcomes:", *wrong]))


case("syscalls", "every-write-outcome", windows=False)(every_write_outcome)
case("failures", "every-write-outcome", posix=False)(every_write_outcome)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true",
                        help="name the cases that apply to PROGRAM, one a line, and run none")
    parser.add_argument("--only", help="run only these groups or GROUP/CASEs (comma-separated)")
    parser.add_argument("--strace", help="the strace that the system-call cases run under")
    parser.add_argument("--write-hook", metavar="WITH_WRITE_HOOK",
                        help="the tests' with-write-hook.exe, to fake a Windows program's writes")
    parser.add_argument("--fell-back-to-dynamic", action="store_true",
                        help="PROGRAM was to be static, but no static C library linked")
    parser.add_argument("command", nargs="+", help="[LAUNCHER...] PROGRAM")
    options = parser.parse_args()
    program = Program(options.command, options.strace, options.write_hook, options.fell_back_to_dynamic)

    wanted = options.only.split(",") if options.only else None
    selected = [(f"{g}/{n}", language, f) for g, n, windows, posix, language, f in CASES
                if (wanted is None or g in wanted or f"{g}/{n}" in wanted)
                and (windows if program.windows else posix)
                and (g != "syscalls" or program.native)]
    if not selected:
        sys.exit("no case selected")
    if options.list:
        print("\n".join(name for name, _, _ in selected))
        # Said on standard error, which the configure that lists the cases
        # shows, as it names the tests' other missing tools.
        for name, language, _ in selected:
            reason = language and missing_locale(language)
            if reason:
                print(f"{name} skips: {reason}", file=sys.stderr)
        return

    passed = failed = skipped = 0
    for name, language, function in selected:
        try:
            function(program, *([in_locale(language)] if language else []))
        except Failure as failure:
            failed += 1
            print(f"FAIL {name}: {failure}", flush=True)
        except Skip as reason:
            skipped += 1
            print(f"skip {name}: {reason}", flush=True)
        else:
            passed += 1
            print(f"ok   {name}", flush=True)
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    sys.exit(1 if failed else SKIPPED if not passed else 0)


if __name__ == "__main__":
    main()
