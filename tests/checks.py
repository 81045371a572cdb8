# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""What the test scripts share: a check and its failure, the greeting, a
skip, the program run with a time limit and what it must say, a list of
files compared with the one expected, the README's download table, an
installed program's dynamic segment, and the runner of a table of planted
faults. A script imports it after `sys.dont_write_bytecode = True`, so that
no __pycache__ is left in the source tree: the flag is read as a module is
compiled, too early for this module to set it."""

import json
import os
import re
import shlex
import signal
import subprocess
import typing

GREETING = b"hello, world\n"
# The exit status by which a test tells CTest that it skipped.
SKIPPED = 77


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Hang(Failure):
    """A run that did not end: its case fails at once, whatever runs were left."""


class Skip(Exception):
    """A case that this machine cannot stage; never counted as passed."""


def ended(status):
    """How a run ended, as subprocess gives it: a signal's number negated."""
    if status >= 0:
        return f"exit status {status}"
    names = {number.value: number.name for number in signal.Signals}
    return f"killed by {names.get(-status, f'signal {-status}')}"


def open_full_device():
    """A device on which every write fails for want of space."""
    try:
        return open("/dev/full", "wb")
    except FileNotFoundError:
        raise Skip("no /dev/full on this host") from None


def windows_path(path):
    """PATH as a Windows program reads it: under Wine, on drive Z:, which Wine
    makes the root of the host's files."""
    return path if os.name == "nt" else "Z:" + os.path.abspath(path).replace("/", "\\")


class Reason(typing.NamedTuple):
    """Why a write failed, as each system words it: glibc, then musl where it
    differs; Windows, then Wine."""
    posix: list
    windows: list

    def lines(self, windows):
        """The error lines that give this reason."""
        return [b"please: write error: " + reason.encode() + b"\n"
                for reason in (self.windows if windows else self.posix)]


NO_SPACE = Reason(["No space left on device"],
                  ["There is not enough space on the disk.", "Disk full."])


class Program:
    """The program under test: COMMAND is [LAUNCHER...] PROGRAM."""

    def __init__(self, command, strace=None, write_hook=None, fell_back_to_dynamic=False):
        self.command = command
        self.strace = strace
        self.write_hook = write_hook
        self.fell_back_to_dynamic = fell_back_to_dynamic
        self.windows = command[-1].lower().endswith(".exe")
        self.native = len(command) == 1
        # Seconds: a native run that has not ended by then hangs. Under
        # emulation, the slowest (a 32-bit Windows program under qemu's Wine
        # loader) takes about 3 s, 4 beside another test.
        self.timeout = 10 if self.native else 30

    def run(self, args=(), *, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, env=None, before=None, prefix=(), via=None):
        """Run the program; return (status, stdout bytes, stderr bytes).
        A status below zero is the signal that ended it. A run that hangs
        fails its case and is killed with its session (under strace, the
        traced program too). VIA, a Windows program, starts this one by its
        Windows path."""
        if before and os.name == "nt":
            raise Skip("sets the program up in ways only POSIX hosts offer")
        *launcher, path = self.command
        command = [*launcher, via, windows_path(path)] if via else self.command
        with subprocess.Popen(
                [*prefix, *command, *args], stdin=stdin, stdout=stdout,
                stderr=stderr, env=env, preexec_fn=before, start_new_session=True) as run:
            try:
                out, err = run.communicate(timeout=self.timeout)
            except subprocess.TimeoutExpired:
                if os.name == "nt":
                    run.kill()
                else:
                    os.killpg(run.pid, signal.SIGKILL)
                run.communicate()
                raise Hang(f"still running after {self.timeout} s")
        return run.returncode, out, err

    def expect_greeting(self, status, out, err):
        check(status == 0, f"{ended(status)}, stderr {err!r}")
        check(out == GREETING, f"stdout {out!r}")
        check(err == b"", f"stderr {err!r}")

    def expect_write_error(self, status, err, reason):
        """Exit 1 and one line with the system's REASON."""
        check(status == 1, f"{ended(status)}, expected exit status 1")
        expected = reason.lines(self.windows)
        check(err in expected, f"stderr {err!r}, expected one of {expected!r}")


def check_same_files(found, expected):
    found = list(found)
    missing, unexpected = sorted(set(expected) - set(found)), sorted(set(found) - set(expected))
    twice = sorted({name for name in found if found.count(name) > 1})
    problems = []
    if missing:
        problems.append(f"lacks {missing}")
    if unexpected:
        problems.append(f"holds what it should not: {unexpected}")
    if twice:
        problems.append(f"holds more than once: {twice}")
    check(not problems, ", ".join(problems))


def project_version(source):
    """The version that project() in the tree's CMakeLists.txt gives."""
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as file:
        found = re.search(r"^project\(please\s+VERSION\s+([^\s)]+)", file.read(), re.M)
    check(found, f"{source}/CMakeLists.txt gives no project(please VERSION …)")
    return found[1]


def compile_command(compile_commands):
    """The arguments that compiled please.cpp, as the build's
    compile_commands.json gives them."""
    with open(compile_commands, encoding="utf-8") as file:
        commands = [entry["command"] for entry in json.load(file) if entry["file"].endswith("please.cpp")]
    check(len(commands) == 1, f"{compile_commands} has {len(commands)} commands for please.cpp, not one")
    return shlex.split(commands[0])


# DT_FLAGS' bit for a text relocation, in the ELF gABI (pyelftools 0.29 has
# no name for it).
DF_TEXTREL = 0x4


def check_no_run_path(program):
    """PROGRAM's dynamic segment, as the loader reads it, holds no run path
    (DT_RPATH, DT_RUNPATH), which Debian's policy forbids and which puts its
    folders ahead of the system's libraries, and no text relocation
    (DT_TEXTREL, DF_TEXTREL), which has the loader write to its code. Read
    with pyelftools, imported here: the black-box suite runs without it."""
    from elftools.elf.elffile import ELFFile
    with open(program, "rb") as file:
        dynamic = [segment for segment in ELFFile(file).iter_segments() if segment["p_type"] == "PT_DYNAMIC"]
        check(dynamic, f"{program} has no dynamic segment: it is not linked dynamically")
        found = []
        for tag in dynamic[0].iter_tags():
            kind = tag.entry.d_tag
            if kind in ("DT_RPATH", "DT_RUNPATH"):
                found.append(f"{kind} {getattr(tag, kind[3:].lower())!r}")
            elif kind == "DT_TEXTREL":
                found.append("a text relocation (DT_TEXTREL)")
            elif kind == "DT_FLAGS" and tag.entry.d_val & DF_TEXTREL:
                found.append("a text relocation (DF_TEXTREL)")
    check(not found, f"{program}: {', '.join(found)}")


def tree_as_it_is(git, source):
    """A commit of the files git tracks in SOURCE as they are, uncommitted
    changes included, so that a test sees a contributor's work: git stash
    create's, which leaves SOURCE's files, stash and branches as they were,
    or HEAD where nothing changed. git looks again at the files its index
    lists first, as git status does: a file only touched would otherwise
    stop stash create without a word."""
    def git_output(*arguments):
        return subprocess.run([git, "-C", source, *arguments], check=True, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True).stdout.strip()
    # Its exit status, whether a file changed, is stash create's to find.
    subprocess.run([git, "-C", source, "update-index", "-q", "--refresh"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL)
    return git_output("stash", "create") or git_output("rev-parse", "HEAD")


# A version in the README's example names, where 1.0.0 stands for any. Kept
# apart from packaging/debian/changelog.py's on purpose: a check shares no
# fault with the code it checks.
README_VERSION = r"\d+(?:\.\d+)*"


def readme_names(source, version):
    """The file names that the download table of the README in SOURCE, the
    tree, gives for VERSION: a name that starts please-1.0.0 is whole (1.0.0
    stands for any version), one that starts with - follows the last whole
    one (`-PLATFORM.deb`), and any other (SHA256SUMS) is as written."""
    readme = os.path.join(source, "README.md")
    with open(readme, encoding="utf-8") as file:
        lines = file.read().splitlines()
    header = "| system | file |"
    check(header in lines, f"{readme}: no download table, whose header is {header!r}")
    start = lines.index(header)
    names = set()
    for row in lines[start + 2:]:
        if not row.startswith("|"):
            break
        whole = None
        for name in re.findall(r"`([^`]+)`", row.split("|")[2]):
            if name.startswith("please-"):
                whole = re.fullmatch(rf"please-{README_VERSION}((?:-[^.]+)?)(\.[a-z]+(?:\.[a-z]+)*)", name)
                check(whole, f"{readme}: {name!r} is not please-VERSION[-PLATFORM].EXTENSION")
                names.add(f"please-{version}{whole[1]}{whole[2]}")
            elif name.startswith("-"):
                check(whole, f"{readme}: {name!r} follows no please-VERSION name")
                names.add(f"please-{version}{name}")
            else:
                names.add(name)
    check(names, f"{readme}: the download table names no file")
    return names


def judge(faults, plant_and_check, facts=None, harmless=None):
    """Each of FAULTS ({name: (words of its complaint, plant, condition...)})
    planted in turn by PLANT_AND_CHECK, whose checks raise Failure with a
    complaint; a fault applies where each of its conditions holds, as FACTS
    ({condition: whether it holds here}), found before any planting, says.
    With no fault planted, or one of HARMLESS ({name: plant}, changes at the
    edge of what is allowed), the checks must pass; with each fault that
    applies they must fail in its words, so that the check it exists for,
    not one that runs before it, is shown to find it. A fault that applies
    but cannot be planted (its plant raises LookupError) is wrong too.
    Returns what was not as expected."""
    wrong = []
    passing = {name: (None, plant) for name, plant in {"no fault": None, **(harmless or {})}.items()}
    for fault, (words, plant, *conditions) in {**passing, **faults}.items():
        unknown = [condition for condition in conditions if condition not in (facts or {})]
        if unknown:
            wrong.append(f"{fault}: its conditions {unknown} are not among the facts found")
            continue
        unmet = [condition for condition in conditions if not facts[condition]]
        if unmet:
            print(f"{fault}: not applicable: it needs {' and '.join(unmet)}")
            continue
        try:
            plant_and_check(plant)
            found = None
        except Failure as failure:
            found = str(failure)
        except LookupError as error:
            print(f"{fault}: not planted: {error}")
            wrong.append(f"{fault}: not planted: {error}")
            continue
        print(f"{fault}: {found or 'passes'}")
        if words is None and found is not None:
            wrong.append(f"{fault}: {found}")
        elif words is not None and words not in (found or ""):
            wrong.append(f"{fault}: {found or 'not found'}, where the check that says {words!r} should find it")
    return wrong
