#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Write the record of what built a release, in deb822 as Debian's
.buildinfo is, to standard output:

    build-record.py VERSION SOURCE_PACKAGE GIT BUILD...

Its first paragraph names the Debian release, SOURCE_DATE_EPOCH and the
package of GIT, which made SOURCE_PACKAGE; then one paragraph for each
BUILD folder, a preset's, names the packages it made and the Debian
package and version of each tool and file whose bytes reach them: the
compiler and the programs it runs, the headers it read (its depfile), the
archives and objects the linker loaded (link.map), and the strip, tar,
gzip, strip-nondeterminism, dpkg-deb, dpkg-gencontrol, Python and CMake
that made the packages
(CMakeCache.txt, CPackConfig.cmake). Each is resolved by dpkg itself, not
named by hand, and a file that no Debian package holds stops it: a rebuild
could not know it. Nothing in it names a date, a path or a user, so a
rebuild writes it again.
"""

import glob
import json
import os
import re
import shlex
import subprocess
import sys

from debian.deb822 import Deb822

CACHED = r"^(CMAKE_COMMAND|CMAKE_STRIP|CMAKE_RC_COMPILER):[A-Z]+=(/.+)$"
# A command's program: its first word, before a list's first ;.
PACKED = r'^set\(CPACK_(TAR|GZIP|STRIP_NONDETERMINISM|PLEASE_PYTHON|PLEASE_DPKG_DEB|PLEASE_DPKG_GENCONTROL) "(/[^";]+)'


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def files_read(build):
    """The system's files that BUILD's packages were made with."""
    compiler = [shlex.split(entry["command"])[0]
                for entry in json.loads(read(os.path.join(build, "compile_commands.json")))]
    programs = [output(compiler[0], f"-print-prog-name={name}") for name in ("cc1plus", "collect2", "as", "ld")]
    files = compiler + [program if "/" in program else output("which", program) for program in programs]
    for name, pattern in (("CMakeCache.txt", CACHED), ("CPackConfig.cmake", PACKED)):
        files += [found[2] for found in re.finditer(pattern, read(os.path.join(build, name)), re.M)]
    depended = "".join(read(depfile) for depfile in glob.glob(f"{build}/CMakeFiles/please.dir/*.d"))
    files += re.findall(r"(?<![^\s:])/usr/[^\s:]+", depended.replace("\\\n", " "))
    files += re.findall(r"(?<![^\s(])/usr/[^\s():]+", read(os.path.join(build, "link.map")))
    return set(files)


def packages_of(files):
    """The Debian packages of FILES, as dpkg -S gives them: a file's own and,
    for a link, its target's, each where dpkg may know it by its name before
    /usr was merged."""
    def names(path):
        real = os.path.realpath(path)
        return {name for file in (os.path.normpath(path), real)
                for name in (file, file[len("/usr"):] if file.startswith("/usr/") else "/usr" + file)}
    run = subprocess.run(["dpkg-query", "--search", *{name for file in files for name in names(file)}],
                         capture_output=True, text=True)
    owner = {}
    for line in run.stdout.splitlines():
        packages, path = line.split(": ", 1)
        owner[path] = packages.split(", ")[0]
    unknown = sorted(file for file in files if not names(file) & owner.keys())
    if unknown:
        sys.exit(f"build-record.py: no Debian package holds {', '.join(unknown)}: a rebuild could not know them")
    return {owner[name] for file in files for name in names(file) if name in owner}


def versioned(packages):
    listed = output("dpkg-query", "--show", "--showformat=${binary:Package} (= ${Version})\n", *sorted(packages))
    return "\n" + ",\n".join(" " + line for line in listed.splitlines())


def main():
    version, source_package, git, *builds = sys.argv[1:]
    os_release = dict(re.findall(r'^(\w+)="?([^"\n]*)"?$', read("/etc/os-release"), re.M))
    paragraphs = [Deb822({
        "Source": "please",
        "Version": version,
        "Build-Distribution": os_release["PRETTY_NAME"],
        "Build-Architecture": output("dpkg", "--print-architecture"),
        "Environment": f'\n SOURCE_DATE_EPOCH="{os.environ["SOURCE_DATE_EPOCH"]}"',
        "Files": "\n " + os.path.basename(source_package),
        "Installed-Build-Depends": versioned(packages_of({git})),
    })]
    for build in builds:
        made = sorted(os.path.basename(package) for package in glob.glob(f"{build}/please-{version}-*"))
        paragraphs.append(Deb822({
            "Preset": os.path.basename(os.path.normpath(build)),
            "Files": "\n" + "\n".join(" " + name for name in made),
            "Installed-Build-Depends": versioned(packages_of(files_read(build))),
        }))
    print("\n".join(paragraph.dump() for paragraph in paragraphs), end="")


if __name__ == "__main__":
    main()
