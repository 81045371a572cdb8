#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Write Debian's changelog of a native package from CHANGELOG.md, where each
release is a "## VERSION (YYYY-MM-DD)" heading followed by "- " items whose
further lines are indented by two spaces.

    changelog.py CHANGELOG.md VERSION "NAME <EMAIL>" OUTPUT
"""

import datetime
import email.utils
import re
import sys


def main(markdown, version, maintainer, output):
    releases = []
    with open(markdown, encoding="utf-8") as text:
        for number, line in enumerate(text.read().splitlines(), 1):
            heading = re.fullmatch(r"## (\S+) \((\d{4}-\d\d-\d\d)\)", line)
            if releases and (heading or line.startswith("## ")) and not releases[-1][2]:
                sys.exit(f"{markdown}:{number}: release {releases[-1][0]} has no items")
            if heading:
                try:
                    day = datetime.date.fromisoformat(heading[2])
                except ValueError as error:
                    sys.exit(f"{markdown}:{number}: {error}")
                midnight = datetime.datetime.combine(day, datetime.time(), datetime.timezone.utc)
                releases.append((heading[1], email.utils.format_datetime(midnight), []))
            elif not releases or not line:
                continue  # the introduction above the first release; blank lines
            elif line.startswith("- "):
                releases[-1][2].append("  * " + line[2:])
            elif line.startswith("  ") and not line.startswith("   "):
                releases[-1][2].append("    " + line[2:])
            else:
                sys.exit(f'{markdown}:{number}: a release holds only "- " items '
                         "and their lines indented by two spaces")
    if not releases:
        sys.exit(f'{markdown}: no release, no "## VERSION (YYYY-MM-DD)" heading')
    if not releases[-1][2]:
        sys.exit(f"{markdown}: release {releases[-1][0]} has no items")
    if releases[0][0] != version:
        sys.exit(f"{markdown}: the newest release is {releases[0][0]} but the project's "
                 f"version is {version}; give the release a section there or change "
                 "the version in project()")
    with open(output, "w", encoding="utf-8") as changelog:
        for release, date, items in releases:
            changelog.write(f"please ({release}) unstable; urgency=medium\n\n")
            changelog.write("".join(item + "\n" for item in items))
            changelog.write(f"\n -- {maintainer}  {date}\n\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
