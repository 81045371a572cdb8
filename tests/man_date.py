#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""The manual page is dated (.Dd) on the day of the newest release in
CHANGELOG.md, as CHANGELOG.md's reader for the .deb (CHANGELOG_SCRIPT)
reads it.

    man_date.py CHANGELOG_SCRIPT CHANGELOG.md PAGE
"""

import importlib.util
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree


def main(script, markdown, page):
    location = importlib.util.spec_from_file_location("changelog", script)
    changelog = importlib.util.module_from_spec(location)
    location.loader.exec_module(changelog)
    version, time, _ = changelog.releases(markdown)[0]
    with open(page, encoding="utf-8") as text:
        dated = re.search(r"^\.Dd (.+)$", text.read(), re.M)
    if not dated:
        sys.exit(f"{page}: no .Dd line")
    months = ["January", "February", "March", "April", "May", "June", "July",
              "August", "September", "October", "November", "December"]
    day = time.date()
    expected = f"{months[day.month - 1]} {day.day}, {day.year}"
    if dated[1] != expected:
        sys.exit(f"{page}: .Dd {dated[1]}, but release {version} is dated {day}: .Dd {expected}")
    print(f"{page}: .Dd {expected}, the day of release {version}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
