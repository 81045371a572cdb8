# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""What the test scripts share: a check and its failure, the greeting, a
list of files compared with the one expected, the README's download table,
and the runner of a table of planted faults. A
script imports it after `sys.dont_write_bytecode = True`, so that no
__pycache__ is left in the source tree."""

import os
import re

GREETING = b"hello, world\n"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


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


def readme_names(source, version):
    """The file names that the download table of the README in SOURCE, the
    tree, gives for VERSION: a cell's first name is whole
    (please-1.0.0-linux-x64.deb, where 1.0.0 stands for any version), the
    others (`-PLATFORM.deb`) follow it."""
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
        first = None
        for name in re.findall(r"`([^`]+)`", row.split("|")[2]):
            if first is None:
                first = re.fullmatch(r"please-\d+(?:\.\d+)*((?:-[^.]+)?)(\..+)", name)
                check(first, f"{readme}: {name!r} is not please-VERSION[-PLATFORM].EXTENSION")
                names.add(f"please-{version}{first[1]}{first[2]}")
            else:
                names.add(f"please-{version}{name}")
    check(names, f"{readme}: the download table names no file")
    return names


class NotApplicable(Exception):
    """A fault that this package has nowhere to plant, and why."""


def judge(faults, plant_and_check, harmless=None):
    """Each of FAULTS ({name: (words of its complaint, plant)}) planted in
    turn by PLANT_AND_CHECK, whose checks raise Failure with a complaint.
    With no fault planted, or one of HARMLESS ({name: plant}, changes at
    the edge of what is allowed), the checks must pass; with each fault
    they must fail in its words, so that the check it exists for, not one
    that runs before it, is shown to find it. Returns what was not as
    expected."""
    wrong = []
    passing = {name: (None, plant) for name, plant in {"no fault": None, **(harmless or {})}.items()}
    for fault, (words, plant) in {**passing, **faults}.items():
        try:
            plant_and_check(plant)
            found = None
        except Failure as failure:
            found = str(failure)
        except NotApplicable as reason:
            print(f"{fault}: not planted, as {reason}")
            continue
        except LookupError as error:
            print(f"{fault}: {error}")
            wrong.append(f"{fault}: {error}")
            continue
        print(f"{fault}: {found or 'passes'}")
        if words is None and found is not None:
            wrong.append(f"{fault}: {found}")
        elif words is not None and words not in (found or ""):
            wrong.append(f"{fault}: {found or 'not found'}, where the check that says {words!r} should find it")
    return wrong
