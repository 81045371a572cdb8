#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check CHANGELOG.md, whose newest release must be VERSION, and write
Debian's changelog of a native package from it where OUTPUT is given. Each
release is a "## VERSION (YYYY-MM-DD)" heading followed by "- " items whose
further lines are indented by two spaces. Above the newest release, an
"## Unreleased" section of such items may gather changes to come, which
Debian's changelog leaves out.

Releases run newest first: each version once, in strictly falling order,
and no release dated before the one below it. Debian wants each entry dated
after the one below it, and the package must be the same wherever it is
made, with no git: so an entry is stamped at midnight of its date, or one
minute after the entry below it if that is later (two releases on one day).
With --manual-page, PAGE must be dated (.Dd) on the newest release's day;
with --not-after, the newest release must be dated DAY or before.

    changelog.py [--manual-page PAGE] [--not-after DAY] CHANGELOG.md VERSION ["NAME <EMAIL>" OUTPUT]
"""

import argparse
import datetime
import email.utils
import re
import sys

UNRELEASED = "## Unreleased"


def sections(markdown):
    """Each "## " heading, its line number and its items in Debian's form."""
    found = []
    with open(markdown, encoding="utf-8") as text:
        for number, line in enumerate(text.read().splitlines(), 1):
            if line.startswith("## "):
                found.append((line, number, []))
            elif not found or not line:
                continue  # the introduction above the first section; blank lines
            elif line.startswith("- "):
                found[-1][2].append("  * " + line[2:])
            elif line.startswith("  ") and not line.startswith("   "):
                found[-1][2].append("    " + line[2:])
            else:
                sys.exit(f'{markdown}:{number}: a section holds only "- " items '
                         "and their lines indented by two spaces")
    return found


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def releases(markdown):
    """Each release, newest first: its version, its entry's time and items."""
    found = sections(markdown)
    if found and found[0][0] == UNRELEASED:
        found.pop(0)
    dated = []
    for heading, number, items in found:
        release = re.fullmatch(r"## (\S+) \((\d{4}-\d\d-\d\d)\)", heading)
        if not release:
            sys.exit(f'{markdown}:{number}: "{heading}" is not "## VERSION (YYYY-MM-DD)"'
                     f', nor "{UNRELEASED}" above the newest release')
        if not items:
            sys.exit(f"{markdown}:{number}: release {release[1]} has no items")
        if not re.fullmatch(r"\d+(\.\d+)*", release[1]):
            sys.exit(f"{markdown}:{number}: release {release[1]} is not a version of numbers and dots")
        try:
            day = datetime.date.fromisoformat(release[2])
        except ValueError as error:
            sys.exit(f"{markdown}:{number}: {error}")
        if dated and version_key(release[1]) == version_key(dated[-1][0]):
            sys.exit(f"{markdown}:{number}: release {release[1]} is listed twice")
        if dated and version_key(release[1]) > version_key(dated[-1][0]):
            sys.exit(f"{markdown}:{number}: release {release[1]} is below release {dated[-1][0]}: "
                     "releases run newest first")
        dated.append((release[1], day, items, number))
    if not dated:
        sys.exit(f'{markdown}: no release, no "## VERSION (YYYY-MM-DD)" heading')

    stamped = []
    for version, day, items, number in reversed(dated):
        time = datetime.datetime.combine(day, datetime.time(), datetime.timezone.utc)
        if stamped:
            below, below_time, _ = stamped[-1]
            if day < below_time.date():
                sys.exit(f"{markdown}:{number}: release {version} is dated before "
                         f"release {below} below it")
            time = max(time, below_time + datetime.timedelta(minutes=1))
        stamped.append((version, time, items))
    return stamped[::-1]


MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]


def check_manual_page(page, version, time):
    with open(page, encoding="utf-8") as text:
        dated = re.search(r"^\.Dd (.+)$", text.read(), re.M)
    if not dated:
        sys.exit(f"{page}: no .Dd line")
    day = time.date()
    expected = f"{MONTHS[day.month - 1]} {day.day}, {day.year}"
    if dated[1] != expected:
        sys.exit(f"{page}: .Dd {dated[1]}, but release {version} is dated {day}: .Dd {expected}")
    print(f"{page}: .Dd {expected}, the day of release {version}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manual-page", metavar="PAGE", help="check that PAGE is dated on the newest release's day")
    parser.add_argument("--not-after", metavar="DAY", type=datetime.date.fromisoformat,
                        help="check that the newest release is dated DAY (YYYY-MM-DD) or before")
    parser.add_argument("markdown", metavar="CHANGELOG.md")
    parser.add_argument("version")
    parser.add_argument("maintainer", nargs="?", help='"NAME <EMAIL>", who signs the Debian changelog')
    parser.add_argument("output", nargs="?", help="the Debian changelog to write")
    options = parser.parse_args()
    if options.maintainer and not options.output:
        parser.error("a maintainer is given without an OUTPUT to write")
    markdown, version = options.markdown, options.version
    newest_first = releases(markdown)
    if newest_first[0][0] != version:
        sys.exit(f"{markdown}: the newest release is {newest_first[0][0]} but the project's "
                 f"version is {version}; give the release a section there or change "
                 "the version in project()")
    day = newest_first[0][1].date()
    if options.not_after and day > options.not_after:
        sys.exit(f"{markdown}: release {version} is dated {day}, after {options.not_after}")
    if options.manual_page:
        check_manual_page(options.manual_page, *newest_first[0][:2])
    if options.output is None:
        return
    with open(options.output, "w", encoding="utf-8") as changelog:
        for release, time, items in newest_first:
            changelog.write(f"please ({release}) unstable; urgency=medium\n\n")
            changelog.write("".join(item + "\n" for item in items))
            changelog.write(f"\n -- {options.maintainer}  {email.utils.format_datetime(time)}\n\n")


if __name__ == "__main__":
    main()
