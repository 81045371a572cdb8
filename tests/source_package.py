#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""The source package as the dist target makes it, from SOURCE's tracked files
as they are, uncommitted changes included, so that a contributor's test sees
the contributor's work: in a clone of a commit of them
(checks.tree_as_it_is), beside untracked files with awkward names, so that
nothing is made in SOURCE itself. It is named as the README's download table
names it for the version project() gives, holds exactly the files git
tracks, once each, each with the bytes git holds and the mode git gives it
(0755 where executable, else 0644) in folders of mode 0755, and it builds as
a distribution builds it, without tests or Python and with flags of its own
(CXXFLAGS), which no build type of the project's overrides: the program
installs where a plain install puts it, with no run path and no text
relocation, and greets.

    source_package.py [--git GIT] [--cmake CMAKE] SOURCE
"""

import argparse
import glob
import os
import subprocess
import sys
import tarfile
import tempfile

sys.dont_write_bytecode = True
from checks import (GREETING, Failure, check_no_run_path, check_same_files, compile_command,  # noqa: E402
                    project_version, readme_names, tree_as_it_is)


# A distribution's flags: the optimisation its own.
BUILDER_FLAGS = "-O1 -g"


def run(*command, **options):
    return subprocess.run(command, check=True, stdin=subprocess.DEVNULL, **options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--git", default="git")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("source")
    options = parser.parse_args()
    cmake = options.cmake

    with tempfile.TemporaryDirectory() as work:
        # The clone shares SOURCE's objects, the snapshot's among them, which no ref names.
        snapshot = tree_as_it_is(options.git, options.source)
        clone = os.path.join(work, "clone")
        run(options.git, "clone", "--quiet", "--shared", "--no-checkout", options.source, clone)
        run(options.git, "-C", clone, "checkout", "--quiet", "--detach", snapshot)
        for name in ("a;b.txt", "notes café.txt"):
            open(os.path.join(clone, name), "w").close()
        run(cmake, "-S", clone, "-B", os.path.join(clone, "build"), "-DBUILD_TESTING=OFF",
            stdout=subprocess.DEVNULL)
        run(cmake, "--build", os.path.join(clone, "build"), "--target", "dist", stdout=subprocess.DEVNULL)
        version = project_version(clone)
        top = f"please-{version}"
        if f"{top}.tar.gz" not in readme_names(clone, version):
            sys.exit(f"{top}.tar.gz: the README's download table gives no such name")
        made = glob.glob(os.path.join(clone, "build", "please-*.tar.gz"))
        if made != [os.path.join(clone, "build", f"{top}.tar.gz")]:
            sys.exit(f"dist made {made}, not {top}.tar.gz, as project() names it")
        # Each tracked file's mode and object, as git's index has them:
        # "MODE OBJECT STAGE\tPATH".
        tracked = {}
        for entry in run(options.git, "-C", clone, "ls-files", "--stage", "-z",
                         capture_output=True).stdout.decode().split("\0")[:-1]:
            fields, path = entry.split("\t", 1)
            mode, blob, _ = fields.split(" ")
            tracked[path] = (int(mode, 8) & 0o777, blob)  # 0755 or 0644
        with tarfile.open(made[0]) as archive:
            files = [member for member in archive.getmembers() if not member.isdir()]
            try:
                check_same_files([member.name for member in files], [f"{top}/{name}" for name in tracked])
            except Failure as failure:
                sys.exit(f"{top}.tar.gz, beside what git tracks: {failure}")
            for member in files:
                mode, blob = tracked[member.name[len(top) + 1:]]
                # git's bytes, not a checkout's, which attributes may change.
                held = run(options.git, "-C", clone, "cat-file", "blob", blob, capture_output=True).stdout
                if not member.isfile() or archive.extractfile(member).read() != held:
                    sys.exit(f"{member.name} is not the file git holds, byte for byte")
                if member.mode != mode:
                    sys.exit(f"{member.name} has mode {member.mode:04o}, not {mode:04o} as git gives it")
            for folder in archive.getmembers():
                if folder.isdir() and folder.mode != 0o755:
                    sys.exit(f"{folder.name}/ has mode {folder.mode:04o}, not 0755")
            archive.extractall(work)
        # A change to a tracked file, which the package would not hold, stops
        # dist; the untracked files above did not.
        os.remove(made[0])
        with open(os.path.join(clone, "README.md"), "a", encoding="utf-8") as readme:
            readme.write("A change not yet committed.\n")
        refused = subprocess.run([cmake, "--build", os.path.join(clone, "build"), "--target", "dist"],
                                 stdin=subprocess.DEVNULL, capture_output=True)
        if refused.returncode == 0 or os.path.exists(made[0]):
            sys.exit("dist made a source package of a tree with an uncommitted change to README.md")

        plain = os.path.join(work, "plain")
        installed = os.path.join(work, "installed")
        run(cmake, "-S", os.path.join(work, top), "-B", plain, "-DBUILD_TESTING=OFF",
            "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
            stdout=subprocess.DEVNULL, env={**os.environ, "CXXFLAGS": BUILDER_FLAGS})
        command = compile_command(os.path.join(plain, "compile_commands.json"))
        optimisation = [flag for flag in command if flag.startswith("-O")]
        if optimisation != ["-O1"]:
            sys.exit(f"with CXXFLAGS={BUILDER_FLAGS}, please.cpp is compiled with {optimisation}: "
                     f"{' '.join(command)}")
        run(cmake, "--build", plain, stdout=subprocess.DEVNULL)
        run(cmake, "--install", plain, "--prefix", installed, stdout=subprocess.DEVNULL)
        files = sorted(os.path.relpath(os.path.join(folder, name), installed)
                       for folder, _, names in os.walk(installed) for name in names)
        promised = ["bin/please", "share/doc/please/CHANGELOG.md", "share/doc/please/README.md",
                    "share/man/man1/please.1"]
        if files != promised:
            sys.exit(f"a plain install holds {files}, expected {promised}")
        check_no_run_path(os.path.join(installed, "bin", "please"))
        greeting = run(os.path.join(installed, "bin", "please"), capture_output=True).stdout
        if greeting != GREETING:
            sys.exit(f"the installed program writes {greeting!r}")
    print(f"{top}.tar.gz of the tree as it is: exactly what git tracks, refused with a change not committed; "
          "built without tests or Python, with the builder's -O1 alone, it installs with no run path or "
          "text relocation, and greets")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(str(failure))
