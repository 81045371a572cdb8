#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""packaging/debian/changelog.py tried on a table of CHANGELOG.md files: an
Unreleased section is left out, a heading that is neither it nor a release
stops the package, and each Debian entry is dated on its release's day and
after the entry below it, as lintian wants, however many releases share a
day; releases out of order, or listed twice, stop it. dpkg-parsechangelog
reads each changelog written, and any warning of its is a fault.

    debian_changelog.py SCRIPT DPKG_PARSECHANGELOG
"""

import email
import email.utils
import os
import re
import subprocess
import sys
import tempfile

ONE_ZERO = "## 1.0.0 (2026-12-16)\n\n- First.\n  Second line.\n"

# CHANGELOG.md below its introduction, the project's version, and the
# Debian entries' versions, newest first, or the words in which the script
# must refuse it.
CASES = [
    (ONE_ZERO, "1.0.0", ["1.0.0"]),
    ("## Unreleased\n\n- To come.\n\n" + ONE_ZERO, "1.0.0", ["1.0.0"]),
    ("## Unreleased\n\n" + ONE_ZERO, "1.0.0", ["1.0.0"]),
    ("## Unreleased\n\n- To come.\n\n## 1.0.2 (2026-12-16)\n\n- Third.\n\n"
     "## 1.0.1 (2026-12-16)\n\n- Second.\n\n" + ONE_ZERO, "1.0.2", ["1.0.2", "1.0.1", "1.0.0"]),
    ("## 1.0.1 (2026-12-17)\n\n- Next day.\n\n" + ONE_ZERO, "1.0.1", ["1.0.1", "1.0.0"]),
    ("## Unreleasd\n\n- To come.\n\n" + ONE_ZERO, "1.0.0", 'is not "## VERSION (YYYY-MM-DD)"'),
    ("## 1.0.1 (2026-12-17)\n\n- Next day.\n\n## Unreleased\n\n- To come.\n\n" + ONE_ZERO,
     "1.0.1", '"## Unreleased" is not "## VERSION (YYYY-MM-DD)"'),
    ("## 1.0.1 (2026-12-15)\n\n- Dated before 1.0.0.\n\n" + ONE_ZERO, "1.0.1",
     "release 1.0.1 is dated before release 1.0.0 below it"),
    ("## 1.0.0 (2026-12-17)\n\n- Again.\n\n" + ONE_ZERO, "1.0.0", "release 1.0.0 is listed twice"),
    ("## 0.9.0 (2026-12-17)\n\n- Older, above.\n\n" + ONE_ZERO, "0.9.0", "releases run newest first"),
    ("## 1.0.10 (2026-12-17)\n\n- Tenth.\n\n## 1.0.9 (2026-12-16)\n\n- Ninth.\n",
     "1.0.10", ["1.0.10", "1.0.9"]),
    ("## 1.0.1-rc1 (2026-12-17)\n\n- Not numbers.\n\n" + ONE_ZERO, "1.0.1-rc1",
     "release 1.0.1-rc1 is not a version of numbers and dots"),
    ("## Unreleased\n\n- To come.\n\n" + ONE_ZERO, "1.0.1",
     "the newest release is 1.0.0 but the project's version is 1.0.1"),
    ("## 1.0.1 (2026-12-17)\n\n" + ONE_ZERO, "1.0.1", "release 1.0.1 has no items"),
    ("## Unreleased\n\nProse.\n\n" + ONE_ZERO, "1.0.0", 'a section holds only "- " items'),
    ("## Unreleased\n\n- To come.\n", "1.0.0", 'no release, no "## VERSION (YYYY-MM-DD)" heading'),
]


def entries(changelog, dpkg_parsechangelog):
    """Each entry's version and its signature's time, as dpkg reads them, and
    what dpkg found wrong."""
    run = subprocess.run([dpkg_parsechangelog, "-l", changelog, "--all", "--format", "rfc822"],
                         capture_output=True, text=True)
    if run.returncode or run.stderr:
        return [], [], [f"dpkg-parsechangelog {'fails' if run.returncode else 'warns'}: {run.stderr.strip()}"]
    # RFC 822 paragraphs, one an entry, read as Python reads such headers.
    paragraphs = [email.message_from_string(paragraph)
                  for paragraph in run.stdout.split("\n\n") if paragraph.strip()]
    versions = [paragraph["Version"] for paragraph in paragraphs]
    times = [email.utils.parsedate_to_datetime(paragraph["Date"]) for paragraph in paragraphs]
    return versions, times, []


def faults(script, dpkg_parsechangelog, body, version, expected):
    with tempfile.TemporaryDirectory() as work:
        markdown = os.path.join(work, "CHANGELOG.md")
        output = os.path.join(work, "changelog")
        with open(markdown, "w", encoding="utf-8") as text:
            text.write("# Changelog\n\nIntroduction.\n\n" + body)
        run = subprocess.run([sys.executable, script, markdown, version, "A <a@example.org>", output],
                             capture_output=True, text=True)
        if isinstance(expected, str):
            # One line, the script's own: a traceback quotes the line that failed.
            refused = run.returncode and expected in run.stderr and run.stderr.count("\n") == 1
            return [] if refused else [f"{run.stderr.strip() or 'passed'}, where it should fail saying {expected!r}"]
        if run.returncode:
            return [f"failed: {run.stderr.strip()}"]
        versions, times, found = entries(output, dpkg_parsechangelog)
    if found:
        return found
    days = dict(re.findall(r"^## (\S+) \((\S+)\)$", body, re.M))
    found = [] if versions == expected else [f"entries {versions}, expected {expected}"]
    found += [f"{release} dated {time}, not on {days[release]}"
              for release, time in zip(versions, times) if str(time.date()) != days[release]]
    found += [f"{newer} dated {time}, not after {older}'s {below}"
              for newer, older, time, below in zip(versions, versions[1:], times, times[1:])
              if time <= below]
    return found


def main(script, dpkg_parsechangelog):
    failed = []
    for body, version, expected in CASES:
        failed += [f"{body.splitlines()[0]!r}…, version {version}: {fault}"
                   for fault in faults(script, dpkg_parsechangelog, body, version, expected)]
    if failed:
        sys.exit("\n".join(failed))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
