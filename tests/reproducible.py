#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Two builds of PRESET's program and packages give the same bytes.
Each builds (`cmake --preset`, `cmake --build --preset`, `cpack --preset`)
a copy of the tree in SOURCE as it is (checks.tree_as_it_is) at a path of
its own; the second, later, with another umask, time zone and locale
(Estonian, where it is installed). Both take SOURCE_DATE_EPOCH from the
environment, or else as the release does (packaging/commit.bash). Each
file please* that the first made in its build folder, PROGRAM and the
README's packages for PLATFORM among them, the second must make alike. A
difference names the file, with diffoscope's first lines where DIFFOSCOPE
is given. WORK is made afresh, and removed when the builds agree.

    reproducible.py [--git GIT] [--cmake CMAKE] [--cpack CPACK] [--diffoscope DIFFOSCOPE]
                    --preset PRESET --program PROGRAM --platform PLATFORM SOURCE WORK
"""

import argparse
import filecmp
import glob
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
from checks import Failure, check, project_version, readme_names, tree_as_it_is  # noqa: E402

# The builds' differences beside their paths and times; the second's umask
# is the release command's.
BUILDS = {
    "first": {"umask": 0o022, "TZ": "UTC", "LC_ALL": "C.UTF-8"},
    "second": {"umask": 0o077, "TZ": "Pacific/Chatham", "LC_ALL": "et_EE.UTF-8"},
}
# Enough of diffoscope's report to show where two files part.
DIFFOSCOPE_LINES = 40


def run(command, **options):
    return subprocess.run(command, check=True, **{"stdin": subprocess.DEVNULL, **options})


def copy_tree(git, source, commit, copy):
    """The files of COMMIT, the tree as it is, unpacked anew at COPY: dated
    now, with the modes git gives them."""
    os.makedirs(copy)
    archive = run([git, "-C", source, "archive", "--format=tar", commit], capture_output=True).stdout
    subprocess.run(["tar", "-x", "--touch", "-C", copy], input=archive, check=True)


def build(options, commit, copy, variation):
    """A copy of the tree at COPY, and PRESET built in it, under VARIATION."""
    umask = os.umask(variation["umask"])
    try:
        copy_tree(options.git, options.source, commit, copy)
        env = {**os.environ, "TZ": variation["TZ"], "LC_ALL": variation["LC_ALL"]}
        preset = options.preset
        for command in ([options.cmake, "--preset", preset], [options.cmake, "--build", "--preset", preset],
                        [options.cpack, "--preset", preset]):
            made = subprocess.run(command, cwd=copy, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            check(made.returncode == 0, f"in {copy}, {' '.join(command)} failed:\n{made.stdout}")
    finally:
        os.umask(umask)
    return os.path.join(copy, "build", preset)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--git", default="git")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--diffoscope")
    parser.add_argument("--preset", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--platform", required=True)
    parser.add_argument("source")
    parser.add_argument("work")
    options = parser.parse_args()

    if not os.environ.get("SOURCE_DATE_EPOCH"):
        os.environ["SOURCE_DATE_EPOCH"] = run(
            ["bash", "-c", 'source "$0" && echo "$SOURCE_DATE_EPOCH"',
             os.path.join(options.source, "packaging", "commit.bash")],
            capture_output=True, text=True).stdout.strip()
        check(os.environ["SOURCE_DATE_EPOCH"], "packaging/commit.bash gave no SOURCE_DATE_EPOCH")
    shutil.rmtree(options.work, ignore_errors=True)
    # Paths of other lengths, so that a path left in a file moves what follows it.
    copies = {"first": os.path.join(options.work, "first", "please"),
              "second": os.path.join(options.work, "second", "elsewhere", "please-again")}
    commit = tree_as_it_is(options.git, options.source)
    folders = {name: build(options, commit, copy, BUILDS[name]) for name, copy in copies.items()}

    made = {name: sorted(os.path.basename(path) for path in glob.glob(os.path.join(folder, "please*"))
                         if os.path.isfile(path))
            for name, folder in folders.items()}
    version = project_version(copies["first"])
    packages = sorted(name for name in readme_names(copies["first"], version) if f"-{options.platform}." in name)
    check(packages, f"the README's download table names no package for {options.platform}")
    missing = sorted({options.program, *packages} - set(made["first"]))
    check(not missing, f"the first build made {made['first']}, without {missing}")
    check(made["first"] == made["second"], f"the first build made {made['first']}, the second {made['second']}")

    differ = []
    for name in made["first"]:
        first, second = (os.path.join(folder, name) for folder in folders.values())
        if filecmp.cmp(first, second, shallow=False):
            print(f"{name}: identical")
            continue
        differ.append(name)
        print(f"{name}: differs")
        if options.diffoscope:
            report = subprocess.run([options.diffoscope, "--no-progress", first, second],
                                    stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
            print("\n".join(report.stdout.splitlines()[:DIFFOSCOPE_LINES]))
    check(not differ, f"two builds of {options.preset} differ in {', '.join(differ)}: "
          f"the builds are kept in {options.work}")
    shutil.rmtree(options.work)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(str(failure))
