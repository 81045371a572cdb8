#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""How each case of a CTest JUnit report (ctest --output-junit) ended, one
line each, tab-separated: passed, failed or skipped, the case's name, and for
a skipped case the Debian package its output names ("Debian's PACKAGE"), or
"-" where it names none.

Usage: .ci/junit.py REPORT
"""

import re
import sys
from xml.etree import ElementTree

NAMED_PACKAGE = re.compile(r"Debian's ([a-z0-9][a-z0-9+.-]*(?::[a-z0-9]+)?)")

for case in ElementTree.parse(sys.argv[1]).iter("testcase"):
    if case.find("skipped") is not None:
        package = NAMED_PACKAGE.search(case.findtext("system-out") or "")
        outcome = ["skipped", package[1] if package else "-"]
    else:
        outcome = ["passed" if case.get("status") == "run" else "failed"]
    print("\t".join([outcome[0], case.get("name"), *outcome[1:]]))
