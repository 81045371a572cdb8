#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check a package that CPack made, as a user or dpkg would find it:

    packages.py --dpkg-query DPKG_QUERY --program PROGRAM --strip STRIP PACKAGE
                [--dpkg-deb DPKG_DEB --dpkg-architecture DPKG_ARCHITECTURE] [-- LAUNCHER...]
    packages.py --lintian LINTIAN PACKAGE.deb

PACKAGE is please-VERSION-OS-ARCH.tar.gz, .zip or .deb. Each holds exactly
the files its format promises, carries the notice of the C runtime linked
into its program, naming the runtime's source as dpkg knows it, with the
runtime's copyright file and the license texts it refers to, and has a
.sha256 file that checks it. A .zip's notes have CR LF on every line, and
its program, run from the unpacked folder (under LAUNCHER, for a program
built for another platform), greets. Each package's program is PROGRAM,
the one just built, as STRIP (the build's strip tool, as install runs it)
leaves it, and carries no symbol table. A Linux program is static, as the
README promises, and a .deb's architecture is its program's: Debian's own C
library for that architecture is built for the same processor. With
--lintian, Debian's lintian judges the .deb, its warnings included.
"""

import argparse
import glob
import gzip
import hashlib
import io
import os
import shutil
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import elf  # noqa: E402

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


def check_runtime_notice(text, dpkg_query):
    """The notice names the runtime's binary package and, as dpkg has it,
    the exact version of its source, and carries the package's copyright
    file and each license text that file refers to (a .deb's copyright file
    refers to them where Debian keeps them)."""
    binary = re.search(r"^ *binary package: (\S+)$", text, re.M)
    source = re.search(r"^ *source package: (.+)$", text, re.M)
    check(binary and source, "the runtime notice names no binary and source package")
    known = subprocess.run(
        [dpkg_query, "--show", "--showformat=${source:Package} (= ${source:Version})", binary[1]],
        capture_output=True, text=True).stdout
    check(source[1] == known, f"the runtime notice names {source[1]!r}, dpkg knows {known!r}")
    name = binary[1].split(":")[0]
    with open(f"/usr/share/doc/{name}/copyright", encoding="utf-8") as copyright:
        runtime_copyright = copyright.read()
    check(runtime_copyright.splitlines()[0] in text,
          f"the runtime notice does not carry the copyright file of {name}")
    return set(re.findall(r"/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]", runtime_copyright))


def check_license_texts(text, licenses):
    missing = [path for path in sorted(licenses)
               if f"\n----\n{path}, to which the copyright file refers:\n" not in text]
    check(not missing, f"the runtime notice lacks the license texts {missing}")


def check_static(program):
    """An ELF program with no program interpreter loads no shared library."""
    check(elf.is_elf(program), "the program is not an ELF file")
    check(not elf.names_dynamic_loader(program),
          "the program names a dynamic loader (PT_INTERP): it is not static")


def pe_file_header(program):
    """The COFF file header's (TimeDateStamp, PointerToSymbolTable,
    NumberOfSymbols) of a PE program."""
    header, = struct.unpack_from("<I", program, 0x3C)
    check(program[:2] == b"MZ" and program[header:header + 4] == b"PE\0\0", "the program is not a PE file")
    return struct.unpack_from("<III", program, header + 8)


def check_program(program, built, strip):
    """The packaged program is the one just built, stripped as install strips
    it, and no symbol table is left in it."""
    environment = dict(os.environ)
    if not elf.is_elf(program):
        # strip stamps a PE program with SOURCE_DATE_EPOCH, else the clock:
        # the copy gets the packaged program's time.
        environment["SOURCE_DATE_EPOCH"] = str(pe_file_header(program)[0])
    with tempfile.TemporaryDirectory() as folder:
        stripped = os.path.join(folder, os.path.basename(built))
        shutil.copyfile(built, stripped)
        run = subprocess.run([strip, stripped], capture_output=True, text=True, env=environment)
        check(run.returncode == 0 and not run.stderr,
              f"{strip} {built} exits {run.returncode}: {run.stderr.strip()}")
        with open(stripped, "rb") as file:
            check(program == file.read(), f"the program differs from {built}, stripped: "
                  "packaged from another build, or stripped otherwise")
    # A stripped PE program may keep a pointer to the string table, which
    # holds section names longer than eight characters (.eh_frame), but no
    # symbols.
    symbols = elf.has_symbol_table(program) if elf.is_elf(program) else pe_file_header(program)[2] != 0
    check(not symbols, "the program carries a symbol table: it is not stripped")


def check_architecture(architecture, program, dpkg_architecture):
    """A program is for a Debian architecture when it is built for the
    processor of that architecture's own C library: its shared libc, from
    libc6 or the cross libc6-ARCH-cross, linked as a program is (an object
    file such as crt1.o lacks the hard-float flag of 32-bit Arm)."""
    triplet = subprocess.run([dpkg_architecture, "-a", architecture, "-q", "DEB_HOST_MULTIARCH"],
                             capture_output=True, text=True)
    check(triplet.returncode == 0, f"Architecture: {architecture!r} is not Debian's: {triplet.stderr.strip()}")
    folders = [f"/usr/lib/{triplet.stdout.strip()}", f"/usr/{triplet.stdout.strip()}/lib"]
    found = sorted(path for folder in folders for path in glob.glob(f"{folder}/libc.so.*"))
    check(found, f"Architecture: {architecture}, whose C library is not here to compare with: no libc.so.* "
          f"in {folders} (install Debian's libc6:{architecture} or libc6-{architecture}-cross)")
    with open(found[0], "rb") as file:
        expected = elf.identity(file.read())
    check(elf.identity(program) == expected,
          f"Architecture: {architecture}, whose C library ({found[0]}) is {expected}, "
          f"but the program is {elf.identity(program)}")


def check_tar(package, top, dpkg_query, built, strip):
    with tarfile.open(package) as archive:
        files = {member.name: member for member in archive.getmembers() if member.isfile()}
        check_same_files(files, [
            f"{top}/bin/please", f"{top}/share/man/man1/please.1",
            *(f"{top}/share/doc/please/{name}" for name in
              ("README.md", "CHANGELOG.md", "LICENSE", NOTICE))])
        check(files[f"{top}/bin/please"].mode & 0o111 == 0o111, "bin/please is not executable by all")
        program = archive.extractfile(files[f"{top}/bin/please"]).read()
        check_static(program)
        check_program(program, built, strip)
        notice = archive.extractfile(files[f"{top}/share/doc/please/{NOTICE}"]).read().decode()
        check_license_texts(notice, check_runtime_notice(notice, dpkg_query))


def check_zip(package, top, dpkg_query, built, strip, launcher):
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
        notice = archive.read(notes[-1]).decode().replace("\r\n", "\n")
        check_license_texts(notice, check_runtime_notice(notice, dpkg_query))
        check_program(archive.read(f"{top}/please.exe"), built, strip)
        with tempfile.TemporaryDirectory() as folder:
            archive.extractall(folder)
            run = subprocess.run([*launcher, os.path.join(folder, top, "please.exe")],
                                 stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    check((run.returncode, run.stdout) == (0, GREETING),
          f"the unpacked please.exe exits {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")


def check_deb(package, dpkg_query, dpkg_deb, dpkg_architecture, built, strip):
    def field(name):
        return subprocess.run([dpkg_deb, "--field", package, name], capture_output=True,
                              text=True, check=True).stdout.strip()

    for name, expected in {"Package": "please", "Conflicts": "pleaser"}.items():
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
        program = archive.extractfile(files["/usr/bin/please"]).read()
        check_static(program)
        check_program(program, built, strip)
        check_architecture(field("Architecture"), program, dpkg_architecture)
        copyright = archive.extractfile(files[f"{doc}/copyright"]).read().decode()
        check(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
            "the copyright file is not in Debian's machine-readable format")
        check_runtime_notice(copyright, dpkg_query)
        changelog = gzip.decompress(archive.extractfile(files[f"{doc}/changelog.gz"]).read()).decode()
        newest = re.match(r"please \(([^)]+)\)", changelog)
        check(newest and newest[1] == field("Version"),
              f"the changelog's newest entry is {newest and newest[1]!r}, not the package's version")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--dpkg-query")
    parser.add_argument("--dpkg-deb")
    parser.add_argument("--dpkg-architecture")
    parser.add_argument("--program", help="the program just built, unstripped")
    parser.add_argument("--strip", help="the strip tool that install runs")
    parser.add_argument("--lintian")
    parser.add_argument("launcher", nargs="*", help="runs a program built for another platform")
    options = parser.parse_args()
    package = options.package
    name = os.path.basename(package)
    if not os.path.isfile(package):
        sys.exit(f"{name} was not made")
    if options.lintian:
        sys.exit(subprocess.run([options.lintian, "--fail-on", "error,warning", package]).returncode)
    try:
        check_checksum(package)
        if name.endswith(".tar.gz"):
            check_tar(package, name[:-len(".tar.gz")], options.dpkg_query, options.program, options.strip)
        elif name.endswith(".zip"):
            check_zip(package, name[:-len(".zip")], options.dpkg_query, options.program, options.strip,
                      options.launcher)
        else:
            check_deb(package, options.dpkg_query, options.dpkg_deb, options.dpkg_architecture,
                      options.program, options.strip)
    except Failure as failure:
        sys.exit(f"{name}: {failure}")
    print(f"{name}: as promised")


if __name__ == "__main__":
    main()
