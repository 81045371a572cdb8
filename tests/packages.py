#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check a package that CPack made, as a user or dpkg would find it:

    packages.py PACKAGE [--dpkg-deb DPKG_DEB --architecture ARCH] [-- LAUNCHER...]

PACKAGE is please-VERSION-OS-ARCH.tar.gz, .zip or .deb. Each holds exactly
the files its format promises, carries the notice of the C runtime linked
into its program, naming the runtime's source as dpkg knows it, and has a
.sha256 file that checks it. A .zip's notes have CR LF on every line, and
its program, run from the unpacked folder (under LAUNCHER, for a program
built for another platform), greets. A Linux program is static, as the
README promises.
"""

import argparse
import gzip
import hashlib
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

GREETING = b"hello, world\n"
NOTICE = "THIRD-PARTY-NOTICES"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_same_files(found, expected):
    missing, unexpected = sorted(set(expected) - set(found)), sorted(set(found) - set(expected))
    check(not missing and not unexpected, f"lacks {missing}, holds what it should not: {unexpected}")


def check_checksum(package):
    try:
        with open(package + ".sha256", encoding="ascii") as file:
            recorded = file.read().split()
    except FileNotFoundError:
        raise Failure(f"no {os.path.basename(package)}.sha256") from None
    with open(package, "rb") as file:
        digest = hashlib.sha256(file.read()).hexdigest()
    check(recorded == [digest, os.path.basename(package)],
          f".sha256 holds {recorded}, expected {[digest, os.path.basename(package)]}")


def check_runtime_notice(text):
    """The notice names the runtime's binary package and, as dpkg has it,
    the exact version of its source, and carries its copyright file."""
    binary = re.search(r"^ *binary package: (\S+)$", text, re.M)
    source = re.search(r"^ *source package: (.+)$", text, re.M)
    check(binary and source, "the runtime notice names no binary and source package")
    known = subprocess.run(
        ["dpkg-query", "--show", "--showformat=${source:Package} (= ${source:Version})", binary[1]],
        capture_output=True, text=True).stdout
    check(source[1] == known, f"the runtime notice names {source[1]!r}, dpkg knows {known!r}")
    name = binary[1].split(":")[0]
    with open(f"/usr/share/doc/{name}/copyright", encoding="utf-8") as copyright:
        first_line = copyright.readline().strip()
    check(first_line in text, f"the runtime notice does not carry the copyright file of {name}")


def check_static(program):
    """An ELF program with no program interpreter loads no shared library."""
    check(program[:4] == b"\x7fELF", "the program is not an ELF file")
    wide = program[4] == 2
    order = "<" if program[5] == 1 else ">"
    phoff = struct.unpack_from(order + ("Q" if wide else "I"), program, 0x20 if wide else 0x1C)[0]
    phentsize, phnum = struct.unpack_from(order + "HH", program, 0x36 if wide else 0x2A)
    types = [struct.unpack_from(order + "I", program, phoff + i * phentsize)[0] for i in range(phnum)]
    check(3 not in types, "the program names a dynamic loader (PT_INTERP): it is not static")


def check_tar(package, top):
    with tarfile.open(package) as archive:
        files = {member.name: member for member in archive.getmembers() if member.isfile()}
        check_same_files(files, [
            f"{top}/bin/please", f"{top}/share/man/man1/please.1",
            *(f"{top}/share/doc/please/{name}" for name in
              ("README.md", "CHANGELOG.md", "LICENSE", NOTICE))])
        check(files[f"{top}/bin/please"].mode & 0o111 == 0o111, "bin/please is not executable by all")
        check_static(archive.extractfile(files[f"{top}/bin/please"]).read())
        check_runtime_notice(archive.extractfile(files[f"{top}/share/doc/please/{NOTICE}"]).read().decode())


def check_zip(package, top, launcher):
    with zipfile.ZipFile(package) as archive:
        names = [name for name in archive.namelist() if not name.endswith("/")]
        notes = [f"{top}/{name}.txt" for name in ("README", "CHANGELOG", "LICENSE", NOTICE)]
        check_same_files(names, [f"{top}/please.exe", *notes])
        for note in notes:
            text = archive.read(note)
            check(text, f"{note} is empty")
            bare = [number for number, line in enumerate(text.split(b"\n")[:-1], 1)
                    if not line.endswith(b"\r")]
            check(text.endswith(b"\r\n") and not bare,
                  f"{note}: line {bare[0] if bare else 'last'} does not end in CR LF")
        check_runtime_notice(archive.read(notes[-1]).decode().replace("\r\n", "\n"))
        with tempfile.TemporaryDirectory() as folder:
            archive.extractall(folder)
            run = subprocess.run([*launcher, os.path.join(folder, top, "please.exe")],
                                 stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    check((run.returncode, run.stdout) == (0, GREETING),
          f"the unpacked please.exe exits {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")


def check_deb(package, dpkg_deb, architecture):
    def field(name):
        return subprocess.run([dpkg_deb, "--field", package, name], capture_output=True,
                              text=True, check=True).stdout.strip()

    for name, expected in {"Package": "please", "Architecture": architecture,
                           "Conflicts": "pleaser"}.items():
        check(field(name) == expected, f"{name}: {field(name)!r}, expected {expected!r}")
    for name in ("Version", "Maintainer", "Section", "Description"):
        check(field(name), f"no {name} field")

    data = subprocess.run([dpkg_deb, "--fsys-tarfile", package], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        files = {member.name.lstrip("."): member for member in archive.getmembers() if member.isfile()}
        doc = "/usr/share/doc/please"
        # The lintian override says why the program is static.
        check_same_files(files, [
            "/usr/bin/please", "/usr/share/man/man1/please.1.gz", "/usr/share/lintian/overrides/please",
            f"{doc}/copyright", f"{doc}/changelog.gz", f"{doc}/README.md.gz"])
        check_static(archive.extractfile(files["/usr/bin/please"]).read())
        copyright = archive.extractfile(files[f"{doc}/copyright"]).read().decode()
        check(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
            "the copyright file is not in Debian's machine-readable format")
        check_runtime_notice(copyright)
        changelog = gzip.decompress(archive.extractfile(files[f"{doc}/changelog.gz"]).read()).decode()
        newest = re.match(r"please \(([^)]+)\)", changelog)
        check(newest and newest[1] == field("Version"),
              f"the changelog's newest entry is {newest and newest[1]!r}, not the package's version")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--dpkg-deb")
    parser.add_argument("--architecture")
    parser.add_argument("launcher", nargs="*", help="runs a program built for another platform")
    options = parser.parse_args()
    package = options.package
    name = os.path.basename(package)
    try:
        check(os.path.isfile(package), "not made: package the build first (cpack --preset PRESET)")
        check_checksum(package)
        if name.endswith(".tar.gz"):
            check_tar(package, name[:-len(".tar.gz")])
        elif name.endswith(".zip"):
            check_zip(package, name[:-len(".zip")], options.launcher)
        else:
            check_deb(package, options.dpkg_deb, options.architecture)
    except Failure as failure:
        sys.exit(f"{name}: {failure}")
    print(f"{name}: as promised")


if __name__ == "__main__":
    main()
