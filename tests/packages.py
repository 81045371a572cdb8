#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check a package that CPack made, as a user or dpkg would find it:

    packages.py [--faults] --dpkg-query DPKG_QUERY --program PROGRAM
                --strip STRIP --source SOURCE PACKAGE
                [--dpkg-deb DPKG_DEB --dpkg-architecture DPKG_ARCHITECTURE
                 --dpkg-gencontrol DPKG_GENCONTROL --licensecheck LICENSECHECK]
                [-- LAUNCHER...]
    packages.py --source SOURCE --release VERSION FOLDER

PACKAGE, a .tar.gz, .zip or .deb, lies in the build folder that made it,
whose link.map and compile_commands.json tell which C library was linked
and how the program was compiled. The expectations come from outside the
code that made it: its name from the README's download table in SOURCE,
for the version project() gives; its documents from the tree; its program
from PROGRAM, the one just built, as STRIP (install's strip tool) leaves it.

A package unpacks as its user unpacks it; holds exactly the files its
format promises, at plain paths, each a folder or a regular file owned by
root, of mode 0755 or 0644; ships the tree's README, changelog, license and
manual page; carries the notice of the C runtime linked in; and holds
PROGRAM, optimised, without assertions, stripped. A Linux program is static and its stack runs no
code; a .zip's program greets (under LAUNCHER, for another platform's). A
.deb's Version is project()'s, its copyright file is in Debian's
machine-readable format and names the tree's license as licensecheck
does, its changelog holds CHANGELOG.md's releases, its one relation is the
README's conflict with pleaser, it has no maintainer script, its
architecture is its program's, its Installed-Size is dpkg-gencontrol's
count of its files, and its members, and those of its control and data
archives, are dated SOURCE_DATE_EPOCH where it is set.

With --faults, each fault of the package's table that applies to it (the
row names its conditions) is planted in it and found by the check it
exists for, in that check's words; unplanted, the package passes. With
--release, FOLDER holds exactly the files the README's table names for
VERSION, each of mode 0644, and is itself of mode 0755; its SHA256SUMS
names each of them but the signatures, and `sha256sum -c` finds each as it
says; its record names what built each.
"""

import argparse
import copy
import glob
import gzip
import io
import lzma
import os
import shutil
import re
import stat
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

sys.dont_write_bytecode = True
from checks import (GREETING, Failure, check, check_same_files, compile_command, judge,  # noqa: E402
                    project_version, readme_names)

NOTICE = "THIRD-PARTY-NOTICES"
# In a .tar.gz, below its top folder.
PROGRAM, NOTICE_FILE = "bin/please", f"share/doc/please/{NOTICE}"
# In a .deb, below its root.
DOC = "usr/share/doc/please"


def check_paths(names):
    """Each member's name is a plain relative path: an absolute one, or one
    with a .., would be unpacked elsewhere than the package's folder (the
    .deb's names start with ./, which is its root)."""
    for name in names:
        parts = name.split("/")
        check(not name.startswith("/"), f"{name} is at an absolute path, outside the package's folder")
        check(".." not in parts, f"{name} is at a wrong path: a .. in it leads elsewhere")
        check(all(part not in ("", ".") for part in parts[1:]), f"{name} is at a wrong path: not a plain one")


def check_members(members, program):
    """Each member (name, is a folder, is a regular file, mode, uid, gid,
    owner's name, group's name) is a folder that holds a file or a regular
    file, owned by root, of the mode that a user's tools expect: 0755 for a
    folder or the program, 0644 for any other file. tar and dpkg, run by
    root, give a file the owner its name names, where the name is given.
    (Their paths are plain: check_paths has passed them.)"""
    holding = set()
    for name, _, regular, *_ in members:
        while regular and name not in ("", ".", "/"):
            name = os.path.dirname(name)
            holding.add(name)
    for name, folder, regular, mode, uid, gid, user, group in members:
        check(not folder or name in holding, f"{name} is an empty folder")
        check(folder or regular, f"{name} is neither a folder nor a regular file")
        check((uid, gid) == (0, 0), f"{name} is owned by {uid}:{gid}, not by root (0:0)")
        for kind, owner in (("user", user), ("group", group)):
            check(owner in ("root", ""), f"{name} names {owner} as its {kind}, not root")
        expected = 0o755 if folder or name == program else 0o644
        check(mode == expected, f"{name} has mode {mode:04o}, expected {expected:04o}")


def tar_members(archive):
    return [(member.name, member.isdir(), member.isfile(), member.mode, member.uid, member.gid,
             member.uname, member.gname) for member in archive.getmembers()]


def zip_owner(info):
    """The uid and gid that a .zip member's Info-ZIP Unix fields give, (0, 0)
    where it has none: unzip, run by root, then makes root the owner."""
    extra, owner = info.extra, (0, 0)
    while len(extra) >= 4:
        kind, size = struct.unpack_from("<HH", extra)
        data = extra[4:4 + size]
        if kind == 0x7875:  # version, then sized uid and gid
            uid_size = data[1]
            gid_size = data[2 + uid_size]
            owner = (int.from_bytes(data[2:2 + uid_size], "little"),
                     int.from_bytes(data[3 + uid_size:3 + uid_size + gid_size], "little"))
        elif kind == 0x7855 and size >= 4:
            owner = struct.unpack_from("<HH", data)
        extra = extra[4 + size:]
    return owner


def zip_members(archive):
    members = []
    for info in archive.infolist():
        mode = info.external_attr >> 16
        check(info.create_system == 3 and mode, f"{info.filename} has no Unix mode")
        members.append((info.filename.rstrip("/"), stat.S_ISDIR(mode), stat.S_ISREG(mode),
                        stat.S_IMODE(mode), *zip_owner(info), "", ""))
    return members


def linked_c_library(build, dpkg_query):
    """The Debian package, as dpkg names it, of the C library archive that
    the linker's map (link.map in BUILD, the build folder) says it loaded:
    glibc's or musl's libc.a, MinGW-w64's libmsvcrt.a or libucrt.a."""
    link_map = os.path.join(build, "link.map")
    try:
        with open(link_map, encoding="utf-8", errors="replace") as file:
            loaded = re.findall(r"^LOAD (\S+)$", file.read(), re.M)
    except FileNotFoundError:
        raise Failure(f"no linker map {link_map}: which C library was linked is unknown") from None
    libraries = [path for path in loaded if os.path.basename(path) in ("libc.a", "libmsvcrt.a", "libucrt.a")]
    check(libraries, f"{link_map} loads no C library archive")
    path = os.path.realpath(libraries[0])
    owner = subprocess.run([dpkg_query, "--search", path], capture_output=True, text=True).stdout
    check(owner, f"no Debian package holds {path}, the C library that the link used")
    return owner.split(": ")[0]


def check_optimised(build):
    """The program was compiled as a release is: optimised (the last -O
    option, GCC's and Clang's rule, is not -O0) and with assertions off."""
    arguments = compile_command(os.path.join(build, "compile_commands.json"))
    levels = [argument for argument in arguments if re.fullmatch(r"-O.*", argument)]
    check(levels and levels[-1] != "-O0", f"please.cpp was compiled unoptimised: {' '.join(arguments)}")
    check("-DNDEBUG" in arguments, f"please.cpp was compiled with assertions on: {' '.join(arguments)}")


def check_runtime_notice(text, dpkg_query, linked):
    """The notice names the runtime's binary package and, as dpkg has it,
    the exact version of its source, and carries the package's copyright
    file and each license text that file refers to (a .deb's copyright file
    refers to them where Debian keeps them)."""
    binary = re.search(r"^ *binary package: (\S+)$", text, re.M)
    source = re.search(r"^ *source package: (.+)$", text, re.M)
    check(binary and source, "the runtime notice names no binary and source package")
    check(binary[1] == linked, f"the runtime notice names {binary[1]}, but the link used {linked}'s C library")
    dpkg_source = subprocess.run(
        [dpkg_query, "--show", "--showformat=${source:Package} (= ${source:Version})", binary[1]],
        capture_output=True, text=True).stdout
    check(source[1] == dpkg_source, f"the runtime notice names {source[1]!r}, dpkg knows {dpkg_source!r}")
    name = binary[1].split(":")[0]
    runtime_copyright = installed_copyright(name)
    # Whole, but for the blank lines and indents that a .deb's field adds.
    def lines(document):
        return [(number, line.strip()) for number, line in enumerate(document.splitlines(), 1)
                if line.strip() not in ("", ".")]
    wanted, carried = lines(runtime_copyright), [line for _, line in lines(text)]
    # How many of the copyright file's lines stand, in order, somewhere in the notice.
    matched = max((next((count for count, (_, line) in enumerate(wanted)
                         if carried[at + count:at + count + 1] != [line]), len(wanted))
                   for at in range(len(carried))), default=0)
    if matched < len(wanted):
        number, line = wanted[matched]
        raise Failure(f"the runtime notice does not carry the copyright file of {name} whole: "
                      f"from its line {number} on ({line!r}) it differs")
    return license_texts(runtime_copyright)


def installed_copyright(package):
    """The copyright file of PACKAGE (a binary package, with or without its
    architecture), as dpkg installed it."""
    with open(f"/usr/share/doc/{package.split(':')[0]}/copyright", encoding="utf-8") as file:
        return file.read()


def license_texts(copyright):
    """The license texts to which a copyright file refers, where Debian keeps them."""
    return set(re.findall(r"/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]", copyright))


def read_copyright(text):
    """A .deb's copyright file, as python3-debian reads Debian's
    machine-readable format, strictly."""
    from debian.copyright import Copyright, Error
    try:
        return Copyright(text.splitlines(keepends=True), strict=True)
    except (Error, ValueError) as error:
        raise Failure(f"the copyright file is not in Debian's machine-readable format: {error}") from None


def check_project_copyright(copyright, source):
    """The copyright file's paragraph for every file is the project's: its
    copyright, and the text of the tree's license."""
    paragraph = copyright.find_files_paragraph("please.cpp")
    check(paragraph and paragraph.files == ("*",), "the copyright file has no Files: * paragraph")
    with open(os.path.join(source, "LICENSES/MIT.txt"), encoding="utf-8") as file:
        license_text = file.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", license_text, re.M)
    check(holder and paragraph.copyright == holder[1],
          f"Files: * gives Copyright: {paragraph.copyright!r}, but LICENSES/MIT.txt {holder and holder[1]!r}")
    # The license's own words, from its first sentence on, however wrapped.
    words = re.findall(r"\S+", license_text[license_text.index("Permission"):])
    given = paragraph.license and re.findall(r"\S+", paragraph.license.text.replace("\n.\n", "\n"))
    check(given == words, "Files: * does not carry the text of LICENSES/MIT.txt")


def check_license_names(copyright, source, licensecheck):
    """Each license that the copyright file names, in whichever paragraph,
    goes by the name that Debian gives the tree's license, as licensecheck
    finds it in LICENSES/MIT.txt: license scanners read the name, not the
    text. (The file covers the tree alone; the C runtime's notice is a
    comment of its header.)"""
    run = subprocess.run([licensecheck, "--machine", "--shortname-scheme=debian", "LICENSES/MIT.txt"],
                         cwd=source, capture_output=True, text=True)
    found = run.stdout.rstrip("\n").split("\t")
    check(run.returncode == 0 and len(found) == 2 and found[1] != "UNKNOWN",
          f"licensecheck names no license for LICENSES/MIT.txt: {(run.stdout + run.stderr).strip()}")
    paragraphs = [copyright.header, *copyright.all_files_paragraphs(), *copyright.all_license_paragraphs()]
    named = sorted({paragraph.license.synopsis for paragraph in paragraphs if paragraph.license})
    check(named == [found[1]], f"the copyright file names the licenses {named}, but licensecheck names "
          f"LICENSES/MIT.txt {found[1]!r}")


def check_changelog(changelog, source, version):
    """The .deb's changelog has an entry for each release of the tree's
    CHANGELOG.md, newest first, the newest VERSION, each with that
    release's words (Unreleased changes left out)."""
    # CHANGELOG.md's release headings, read apart from the script that
    # wrote the changelog, on purpose.
    with open(os.path.join(source, "CHANGELOG.md"), encoding="utf-8") as file:
        releases = re.findall(r"^## (\S+) \(\d{4}-\d\d-\d\d\)\n((?:\n|[-\s].*\n)*)", file.read(), re.M)
    expected = [(release, re.findall(r"\S+", re.sub(r"^- ", "", items, flags=re.M))) for release, items in releases]
    entries = [(str(entry.version), re.findall(r"\S+", re.sub(r"^\s*\* ", "", "\n".join(entry.changes()), flags=re.M)))
               for entry in changelog]
    check(entries and entries[0][0] == version,
          f"the changelog's newest entry is {entries[0][0] if entries else None}, not {version}")
    check(entries == expected, f"the changelog's entries, {[release for release, _ in entries]}, are not "
          f"CHANGELOG.md's releases, {[release for release, _ in expected]}, word for word")


def read_changelog(text):
    """A .deb's changelog, as python3-debian reads it, strictly."""
    from debian.changelog import Changelog, ChangelogParseError
    try:
        return Changelog(text, strict=True)
    except ChangelogParseError as error:
        raise Failure(f"the changelog is malformed: {error}") from None


def check_license_texts(text, licenses):
    for path in sorted(licenses):
        with open(path, encoding="utf-8") as file:
            license_text = file.read()
        check(f"\n----\n{path}, to which the copyright file refers:\n\n{license_text}" in text,
              f"the runtime notice does not carry {path} whole")


def is_elf(program):
    return program[:4] == b"\x7fELF"


def read_elf(program):
    # python3-pyelftools, needed by the ELF programs' checks only.
    from elftools.elf.elffile import ELFFile
    check(is_elf(program), "the program is not an ELF file")
    return ELFFile(io.BytesIO(program))


def check_elf_program(program):
    """An ELF program with no program interpreter loads no shared library;
    the kernel gives it a stack that cannot run code only where its
    PT_GNU_STACK says so."""
    from elftools.elf.constants import P_FLAGS
    segments = {segment["p_type"]: segment for segment in read_elf(program).iter_segments()}
    check("PT_INTERP" not in segments, "the program names a dynamic loader (PT_INTERP): it is not static")
    stack = segments.get("PT_GNU_STACK")
    check(stack is not None and not stack["p_flags"] & P_FLAGS.PF_X,
          "the program's stack is executable: " + ("no PT_GNU_STACK" if stack is None else "PT_GNU_STACK has PF_X"))


def pe_file_header(program):
    """A PE program's COFF file header, as python3-pefile reads it."""
    import pefile
    try:
        return pefile.PE(data=program, fast_load=True).FILE_HEADER
    except pefile.PEFormatError as error:
        raise Failure(f"the program is not a PE file: {error}") from None


def check_program(program, built, strip):
    """The packaged program is the one just built, stripped as install strips
    it, and no symbol table is left in it."""
    environment = dict(os.environ)
    if not is_elf(program):
        # strip stamps a PE program with SOURCE_DATE_EPOCH, else the clock:
        # the copy gets the packaged program's time.
        environment["SOURCE_DATE_EPOCH"] = str(pe_file_header(program).TimeDateStamp)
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
    if is_elf(program):
        symbols = any(section["sh_type"] == "SHT_SYMTAB" for section in read_elf(program).iter_sections())
    else:
        symbols = pe_file_header(program).NumberOfSymbols != 0
    check(not symbols, "the program carries a symbol table: it is not stripped")


def elf_identity(elf_file):
    """What tells one Debian architecture's programs from another's: class,
    byte order, machine, and for 32-bit Arm the floating-point calling
    convention: soft or hard float."""
    from elftools.elf.constants import E_FLAGS
    machine = elf_file["e_machine"]
    hard_float = machine == "EM_ARM" and bool(elf_file["e_flags"] & E_FLAGS.EF_ARM_ABI_FLOAT_HARD)
    return {"class": elf_file.elfclass, "little-endian": elf_file.little_endian, "machine": machine,
            "hard float": hard_float}


def arm_architecture(elf_file):
    """A 32-bit Arm file's Tag_CPU_arch (ARMv5TE is 4, ARMv6 6, ARMv7 10)
    and pyelftools' words for it: the newest architecture whose instructions
    its code may use, as the linker merges it from every object linked; None
    for any other file, or one without build attributes. qemu's older Arm
    models run some newer instructions, so this, not a run, tells which the
    code may use."""
    from elftools.elf.descriptions import describe_attr_tag_arm
    for section in elf_file.iter_sections():
        if section["sh_type"] != "SHT_ARM_ATTRIBUTES":
            continue
        for subsection in section.iter_subsections():
            if subsection.header["vendor_name"] != "aeabi":
                continue
            for subsubsection in subsection.iter_subsubsections():
                if subsubsection.header.tag != "TAG_FILE":
                    continue
                for attribute in subsubsection.iter_attributes():
                    if attribute.tag == "TAG_CPU_ARCH":
                        return attribute.value, describe_attr_tag_arm(attribute.tag, attribute.value, attribute.extra)
    return None


def check_architecture(architecture, program, dpkg_architecture):
    """A program is for a Debian architecture when it is built for the
    processor of that architecture's own C library: its shared libc, from
    libc6 or the cross libc6-ARCH-cross, linked as a program is (an object
    file such as crt1.o lacks the hard-float flag of 32-bit Arm)."""
    known = subprocess.run([dpkg_architecture, "-a", architecture], capture_output=True, text=True)
    check(known.returncode == 0, f"Architecture: {architecture!r} is not Debian's: {known.stderr.strip()}")
    names = dict(line.split("=", 1) for line in known.stdout.splitlines())
    # libc6's multiarch folder, and the cross package's, named for the GNU
    # type (i686-linux-gnu where the multiarch name is i386-linux-gnu).
    folders = [f"/usr/lib/{names['DEB_HOST_MULTIARCH']}", f"/usr/{names['DEB_HOST_GNU_TYPE']}/lib"]
    found = sorted(path for folder in folders for path in glob.glob(f"{folder}/libc.so.*"))
    check(found, f"Architecture: {architecture}, whose C library is not here to compare with: no libc.so.* "
          f"in {folders} (install Debian's libc6:{architecture} or libc6-{architecture}-cross)")
    with open(found[0], "rb") as file:
        library = read_elf(file.read())
    program = read_elf(program)
    expected, identity = elf_identity(library), elf_identity(program)
    check(identity == expected,
          f"Architecture: {architecture}, whose C library ({found[0]}) is {expected}, but the program is {identity}")
    # On 32-bit Arm, the architecture's own baseline is its C library's.
    baseline, used = arm_architecture(library), arm_architecture(program)
    if baseline is not None:
        check(used is not None, "the program has no Arm build attributes to tell which processors it needs")
        check(used[0] <= baseline[0], f"Architecture: {architecture}, whose C library ({found[0]}) has "
              f"{baseline[1]}, but the program {used[1]}: its code needs newer processors")


def check_documents(shipped, documents, source, crlf=False):
    """Each of DOCUMENTS ({name: its source in the tree}) is, as SHIPPED
    ({name: bytes, as the package delivers them}) has it, its source: byte
    for byte, or with CR LF for CRLF. Which file ships which source is the
    checks' own copy, not packaging's."""
    for name, original in documents.items():
        with open(os.path.join(source, original), "rb") as file:
            expected = file.read()
        if crlf:
            expected = expected.replace(b"\n", b"\r\n")
        check(shipped[name] == expected,
              f"{name} is not the tree's {original}{', with CR LF,' if crlf else ''} as it is")


def open_archive(package, opener):
    """The archive, read through, or a failure that says why it cannot be."""
    try:
        archive = opener(package)
        if isinstance(archive, zipfile.ZipFile):
            damaged = archive.testzip()
            check(damaged is None, f"{damaged} is damaged: its CRC does not match")
        else:
            archive.getmembers()
        return archive
    except (tarfile.TarError, zipfile.BadZipFile, EOFError, OSError) as error:
        raise Failure(f"cannot be read as an archive: {error}") from None


def check_dated(members, where=""):
    """Each of MEMBERS (a tar's or an ar archive's) is dated
    SOURCE_DATE_EPOCH, where it is set."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return
    for member in members:
        check(member.mtime == int(epoch),
              f"{where}{member.name} is dated {member.mtime}, not SOURCE_DATE_EPOCH ({epoch})")


def check_tar_normalised(package, members):
    """Made the same wherever it is made: members in the order of GNU tar's
    --sort=name (each folder's entries by name, depth first), each dated
    SOURCE_DATE_EPOCH where it is set, and a gzip header that holds neither
    a time nor a file name (gzip -n)."""
    names = [member.name for member in members]
    check(names == sorted(names, key=lambda name: name.split("/")),
          "its members are not in name order, as tar --sort=name makes them")
    check_dated(members)
    with open(package, "rb") as file:
        header = file.read(10)
    # RFC 1952: FLG (byte 3) has FNAME (8) where a name follows; MTIME is bytes 4 to 7.
    check(not header[3] & 8 and header[4:8] == bytes(4), "its gzip header holds a time or a file name")


def check_tar(package, top, options, linked):
    with open_archive(package, tarfile.open) as archive:  # whatever its compression, to name its members
        members = archive.getmembers()
        check_paths([member.name for member in members])
        # Unpacked as the README tells: gzip, GNU tar.
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run(["tar", "-C", folder, "--strip-components=1", "--no-overwrite-dir", "-xzf", package],
                                 capture_output=True, text=True)
        said = "; ".join(line for line in run.stderr.splitlines() if line)
        check(run.returncode == 0, f"tar -xzf, as the README unpacks it, fails: {said}")
        check_tar_normalised(package, members)
        documents = {"share/doc/please/README.md": "README.md", "share/doc/please/CHANGELOG.md": "CHANGELOG.md",
                     "share/doc/please/LICENSE": "LICENSES/MIT.txt", "share/man/man1/please.1": "man/please.1"}
        check_same_files([member.name for member in members if member.isfile()],
                         [f"{top}/{name}" for name in (PROGRAM, NOTICE_FILE, *documents)])
        check_members(tar_members(archive), f"{top}/{PROGRAM}")
        read = {name: archive.extractfile(f"{top}/{name}").read() for name in (PROGRAM, NOTICE_FILE, *documents)}
    check_documents(read, documents, options.source)
    check_elf_program(read[PROGRAM])
    check_program(read[PROGRAM], options.program, options.strip)
    notice = read[NOTICE_FILE].decode()
    check_license_texts(notice, check_runtime_notice(notice, options.dpkg_query, linked))


def check_zip(package, top, options, linked):
    with open_archive(package, zipfile.ZipFile) as archive:
        check_paths([name.rstrip("/") for name in archive.namelist()])
        # What Windows' own unpacking (Explorer, Expand-Archive) reads.
        for info in archive.infolist():
            check(info.compress_type in (zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED),
                  f"{info.filename} is compressed by method {info.compress_type}: Windows unpacks only "
                  "stored and deflated members")
        documents = {"README.txt": "README.md", "CHANGELOG.txt": "CHANGELOG.md", "LICENSE.txt": "LICENSES/MIT.txt"}
        check_same_files([name for name in archive.namelist() if not name.endswith("/")],
                         [f"{top}/{name}" for name in ("please.exe", f"{NOTICE}.txt", *documents)])
        check_members(zip_members(archive), f"{top}/please.exe")
        read = {name: archive.read(f"{top}/{name}") for name in ("please.exe", f"{NOTICE}.txt", *documents)}
        check_documents(read, documents, options.source, crlf=True)
        # The notice, made in the build, on every line.
        lines = read[f"{NOTICE}.txt"].split(b"\r\n")
        bad = [number for number, line in enumerate(lines, 1) if b"\r" in line or b"\n" in line]
        check(lines[-1] == b"" and not bad, f"{NOTICE}.txt: line {bad[0] if bad else len(lines)} does not end in "
              "exactly CR LF")
        notice = read[f"{NOTICE}.txt"].decode().replace("\r\n", "\n")
        check_license_texts(notice, check_runtime_notice(notice, options.dpkg_query, linked))
        check_program(read["please.exe"], options.program, options.strip)
        # Last, as it needs the emulator.
        with tempfile.TemporaryDirectory() as folder:
            archive.extractall(folder)
            run = subprocess.run([*options.launcher, os.path.join(folder, top, "please.exe")],
                                 stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    check((run.returncode, run.stdout) == (0, GREETING),
          f"the unpacked please.exe exits {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")


def check_deb(package, options, linked):
    def field(name):
        return subprocess.run([options.dpkg_deb, "--field", package, name], capture_output=True,
                              text=True, check=True).stdout.strip()

    for name, expected in {"Package": "please", "Conflicts": "pleaser"}.items():
        check(field(name) == expected, f"{name}: {field(name)!r}, expected {expected!r}")
    for name in ("Maintainer", "Section", "Description"):
        check(field(name), f"no {name} field")
    # apt compares versions: the one project() gives, for which the file
    # is named (check_package).
    version = project_version(options.source)
    check(field("Version") == version,
          f"Version: {field('Version')!r}, but the file is named for {version}, the version project() gives")

    # Nothing runs as root when it is installed: no maintainer script.
    control = subprocess.run([options.dpkg_deb, "--ctrl-tarfile", package], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(control)) as archive:
        held = sorted(member.name.lstrip("./") for member in archive.getmembers() if not member.isdir())
    check(held == ["control", "md5sums"], f"the control archive holds {held}, expected only control and md5sums")
    check_deb_dated(package)

    data = subprocess.run([options.dpkg_deb, "--fsys-tarfile", package], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        check_paths([member.name for member in archive.getmembers()])
        files = [member for member in archive.getmembers() if member.isfile()]
        doc = f"/{DOC}"
        documents = {"/usr/share/man/man1/please.1.gz": "man/please.1", f"{doc}/README.md.gz": "README.md"}
        # The lintian override says why the program is static.
        check_same_files([member.name[1:] for member in files],
                         ["/usr/bin/please", "/usr/share/lintian/overrides/please", f"{doc}/copyright",
                          f"{doc}/changelog.gz", *documents])
        check_members(tar_members(archive), "./usr/bin/please")
        read = {member.name[1:]: archive.extractfile(member).read() for member in files}
    check_documents({name: gzip.decompress(read[name]) for name in documents}, documents, options.source)
    program = read["/usr/bin/please"]
    check_elf_program(program)
    # A static program needs nothing installed: apt must not ask for more,
    # nor let the package take another's files. Its one relation is the
    # conflict with pleaser that the README tells of.
    for name in ("Depends", "Pre-Depends", "Recommends", "Suggests", "Enhances", "Breaks", "Replaces", "Provides"):
        check(not field(name), f"{name}: {field(name)}, but the program is static and conflicts only")
    check_program(program, options.program, options.strip)
    check_architecture(field("Architecture"), program, options.dpkg_architecture)
    copyright = read_copyright(read[f"{doc}/copyright"].decode())
    check_project_copyright(copyright, options.source)
    check_license_names(copyright, options.source, options.licensecheck)
    check_runtime_notice(copyright.header.comment or "", options.dpkg_query, linked)
    changelog = gzip.decompress(read[f"{doc}/changelog.gz"])
    check_changelog(read_changelog(changelog.decode()), options.source, version)
    check_installed_size(package, field("Installed-Size"), changelog, options)


def check_deb_dated(package):
    """Made the same wherever it is made: each member of the data archive,
    of the control archive and of the .deb itself, as python3-debian reads
    them, dated SOURCE_DATE_EPOCH where it is set."""
    from debian.debfile import DebFile
    deb = DebFile(package)
    check_dated(deb.data.tgz().getmembers(), "the data archive's ")
    check_dated(deb.control.tgz().getmembers(), "the control archive's ")
    check_dated(deb.getmembers(), "the .deb's ")


def check_installed_size(package, size, changelog, options):
    """Installed-Size is what dpkg-gencontrol counts from the files that
    dpkg-deb unpacks from the data archive, whatever file system the
    package was made on. The control file it asks for is the tree's; the
    changelog, CHANGELOG (bytes), the package's own."""
    from debian.deb822 import Deb822
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([options.dpkg_deb, "--extract", package, f"{folder}/files"], check=True)
        with open(f"{folder}/changelog", "wb") as file:
            file.write(changelog)
        run = subprocess.run([options.dpkg_gencontrol, f"-c{options.source}/packaging/debian/control",
                              f"-l{folder}/changelog", f"-P{folder}/files", "-O"],
                             cwd=folder, capture_output=True, text=True)
    check(run.returncode == 0, f"dpkg-gencontrol fails: {run.stderr.strip()}")
    expected = Deb822(run.stdout).get("Installed-Size")
    check(size == expected, f"Installed-Size: {size!r}, but dpkg-gencontrol computes {expected!r} "
          "from the data archive's files")


SUMS = "SHA256SUMS"
# An OpenPGP signature's name, as Debian's uscan and gpg's --armor --detach-sign give it.
SIGNATURE = ".asc"


def check_sums(folder, names):
    """FOLDER's SHA256SUMS names each of NAMES once, in the form that
    `sha256sum -c` reads, and sha256sum (coreutils: on every Debian system)
    finds each as it says, --strict besides."""
    with open(os.path.join(folder, SUMS), encoding="utf-8") as file:
        lines = file.read().splitlines()
    listed = [re.fullmatch(r"[0-9a-f]{64} [ *](.+)", line) for line in lines]
    malformed = [line for line, found in zip(lines, listed) if not found]
    check(not malformed, f"{SUMS} has lines that are not sha256sum's: {malformed}")
    try:
        check_same_files([found[1] for found in listed], names)
    except Failure as failure:
        raise Failure(f"{SUMS} {failure}") from None
    run = subprocess.run(["sha256sum", "--check", "--strict", "--quiet", SUMS], cwd=folder, capture_output=True, text=True)
    check(run.returncode == 0, f"sha256sum -c {SUMS} fails: {(run.stdout + run.stderr).strip()}")


def check_record(folder, version, names):
    """The record, in deb822, read by python3-debian, names SOURCE_DATE_EPOCH
    and each of NAMES once, in a paragraph that names what built it, each
    package pinned to one version."""
    from debian.deb822 import Deb822
    record = f"please-{version}.buildinfo"
    with open(os.path.join(folder, record), encoding="utf-8") as file:
        paragraphs = list(Deb822.iter_paragraphs(file))
    check(paragraphs and re.fullmatch(r'\s*SOURCE_DATE_EPOCH="\d+"\s*', paragraphs[0].get("Environment", "")),
          f"{record} names no SOURCE_DATE_EPOCH in its first paragraph's Environment")
    for paragraph in paragraphs:
        tools = [tool.strip() for tool in paragraph.get("Installed-Build-Depends", "").split(",")]
        unpinned = [tool for tool in tools if not re.fullmatch(r"[a-z0-9][a-z0-9+.-]+(:[a-z0-9-]+)? \(= \S+\)", tool)]
        check(not unpinned, f"{record}: {paragraph.get('Files', '').split()[:1]} built with {unpinned}, "
              "not a package (= version)")
    try:
        check_same_files([name for paragraph in paragraphs for name in paragraph.get("Files", "").split()],
                         names - {record})
    except Failure as failure:
        raise Failure(f"{record}'s Files {failure}") from None


def check_release(folder, source, version):
    names = readme_names(source, version)
    check_same_files(os.listdir(folder), names)
    mode = stat.S_IMODE(os.stat(folder).st_mode)
    check(mode == 0o755, f"{folder} has mode {mode:04o}, expected 0755: open to all, as published")
    for name in sorted(os.listdir(folder)):
        mode = stat.S_IMODE(os.stat(os.path.join(folder, name)).st_mode)
        check(mode == 0o644, f"{name} has mode {mode:04o}, expected 0644: readable by all, as published")
    digested = {name for name in names if name != SUMS and not name.endswith(SIGNATURE)}
    check_sums(folder, digested)
    check_record(folder, version, digested)


def check_package(package, options):
    name = os.path.basename(package)
    version = project_version(options.source)
    check(name in readme_names(options.source, version),
          f"not a name that the README's download table gives for {version}, the version project() gives")
    build = os.path.dirname(os.path.abspath(package))
    check_optimised(build)
    linked = linked_c_library(build, options.dpkg_query)
    if name.endswith(".tar.gz"):
        check_tar(package, name[:-len(".tar.gz")], options, linked)
    elif name.endswith(".zip"):
        check_zip(package, name[:-len(".zip")], options, linked)
    else:
        check_deb(package, options, linked)


def member(members, top, name):
    """The [info, bytes] of TOP/NAME, a .tar.gz's member or a .zip's."""
    found = [member for member in members
             if getattr(member[0], "filename", getattr(member[0], "name", None)) == f"{top}/{name}"]
    if not found:
        raise LookupError(f"no {top}/{name} to plant it in")
    return found[0]


def alter(name, data=None, **fields):
    """A fault: the member NAME given other FIELDS, or its bytes changed by
    DATA."""
    def plant(members, top):
        changed = member(members, top, name)
        for field, value in fields.items():
            setattr(changed[0], field, value)
        if data:
            changed[1] = data(changed[1])
    return plant


def add(name, kind, **fields):
    def plant(members, top):
        info = tarfile.TarInfo(f"{top}/{name}")
        # Dated as the others are, which SOURCE_DATE_EPOCH may have set.
        info.type, info.mode, info.mtime = kind, 0o755, members[0][0].mtime
        for field, value in fields.items():
            setattr(info, field, value)
        members.append([info, None])
        # Where GNU tar's --sort=name puts it.
        members.sort(key=lambda member: member[0].name.split("/"))
    return plant


def remove(name):
    def plant(members, top):
        members.remove(member(members, top, name))
    return plant


def move(name, path):
    """A fault: the member NAME at PATH, where {top} stands for the
    package's folder."""
    def plant(members, top):
        member(members, top, name)[0].name = path.format(top=top)
    return plant


def compress(compressor):
    """A fault: the tar compressed by COMPRESSOR in place of gzip -n."""
    return lambda members, top: compressor


def gzip_named(tar):
    """gzip's header naming the file, as gzip without -n writes it."""
    compressed = io.BytesIO()
    with gzip.GzipFile("please.tar", "wb", fileobj=compressed, mtime=0) as file:
        file.write(tar)
    return compressed.getvalue()


def out_of_order(name):
    def plant(members, top):
        members.append(members.pop(members.index(member(members, top, name))))
    return plant


def dated(name, mtime):
    def plant(members, top):
        member(members, top, name)[0].mtime = mtime
    return plant


def edit(pattern):
    """Changes the first match of PATTERN's group in a file's bytes."""
    def change(data):
        found = re.search(pattern.encode(), data)
        if not found:
            raise LookupError(f"nothing in the file matches /{pattern}/ to plant it in")
        return data[:found.end(1)] + b"-changed" + data[found.end(1):]
    return change


def executable_stack(program):
    """The program's PT_GNU_STACK given PF_X, in its own byte order."""
    from elftools.elf.constants import P_FLAGS
    elf = read_elf(program)
    for index, segment in enumerate(elf.iter_segments()):
        if segment["p_type"] == "PT_GNU_STACK":
            # p_flags follows p_type in a 64-bit header, p_memsz in a 32-bit one.
            at = elf["e_phoff"] + index * elf["e_phentsize"] + (4 if elf.elfclass == 64 else 24)
            flags = struct.pack("<I" if elf.little_endian else ">I", segment["p_flags"] | P_FLAGS.PF_X)
            return program[:at] + flags + program[at + 4:]
    raise LookupError("no PT_GNU_STACK in the program to plant it in")


# What a fault may need of the package it is planted in, each found
# (plant_faults) before any fault is planted.
EPOCH_SET = "SOURCE_DATE_EPOCH set"  # which alone dates every member
LICENSE_TEXTS = "a C library whose copyright file refers to a license text"  # musl's refers to none


# Faults planted in a made .tar.gz, each of which its check must find. The
# notice's are found by its own words, which runtime-notice.cmake writes.
TAR_FAULTS = {
    "the program owned by uid 1000": ("is owned by 1000:",
        alter(PROGRAM, uid=1000)),
    "the program owned by a user named dev": ("names dev as its user",
        alter(PROGRAM, uname="dev")),
    "the program owned by a group named dev": ("names dev as its group",
        alter(PROGRAM, gname="dev")),
    "the program of mode 0777": ("has mode 0777",
        alter(PROGRAM, mode=0o777)),
    "the README of mode 0664": ("has mode 0664",
        alter("share/doc/please/README.md", mode=0o664)),
    "a symbolic link": ("neither a folder nor a regular file",
        add("bin/stray", tarfile.SYMTYPE, linkname="/etc/shadow")),
    "an empty folder": ("is an empty folder",
        add("share/empty", tarfile.DIRTYPE)),
    "another program": ("the program differs from",
        alter(PROGRAM, data=lambda program: program + b"\0")),
    "another C library named": ("but the link used",
        alter(NOTICE_FILE, data=edit(r"binary package: (\S+)"))),
    "another source named": ("dpkg knows",
        alter(NOTICE_FILE, data=edit(r"source package: (\S+)"))),
    # The first line of the copyright file's second paragraph.
    "a line of the copyright file changed": ("does not carry the copyright file",
        alter(NOTICE_FILE, data=edit(r"follows\.\n\n(?:.+\n)+\n(.+)"))),
    "a license text's first line changed": ("does not carry /usr/share/common-licenses/",
        alter(NOTICE_FILE, data=edit(r"refers:\n\n(?:.*\n)*?(\S.*)")), LICENSE_TEXTS),
    "the notice left out": ("lacks",
        remove(NOTICE_FILE)),
    "an executable stack": ("stack is executable",
        alter(PROGRAM, data=executable_stack)),
    "the README at an absolute path": ("at an absolute path",
        move("share/doc/please/README.md", "/etc/profile.d/please.sh")),
    "the README climbing out of the folder": ("a .. in it",
        move("share/doc/please/README.md", "{top}/../README.md")),
    "the program at bin/../bin/please": ("a .. in it",
        move(PROGRAM, "{top}/bin/../bin/please")),
    "the program at local/bin/please": ("holds what it should not",
        move(PROGRAM, "{top}/local/bin/please")),
    "an empty LICENSE": ("LICENSE is not the tree's",
        alter("share/doc/please/LICENSE", data=lambda text: b"")),
    "a changed README": ("README.md is not the tree's",
        alter("share/doc/please/README.md", data=edit(r"(please)"))),
    "another CHANGELOG": ("CHANGELOG.md is not the tree's",
        alter("share/doc/please/CHANGELOG.md", data=edit(r"## (\S+)"))),
    "an empty manual page": ("please.1 is not the tree's",
        alter("share/man/man1/please.1", data=lambda text: b"")),
    "compressed with xz": ("not in gzip format",
        compress(lzma.compress)),
    "not compressed": ("not in gzip format",
        compress(lambda tar: tar)),
    "a gzip header with a time": ("gzip header holds",
        compress(lambda tar: gzip.compress(tar, mtime=1))),
    "a gzip header with a file name": ("gzip header holds",
        compress(gzip_named)),
    "the README listed last": ("not in name order",
        out_of_order("share/doc/please/README.md")),
    "the README dated 1": ("is dated 1,",
        dated("share/doc/please/README.md", 1), EPOCH_SET),
}


def plant_tar_faults(package, options, linked, facts, folder):
    """Repacks PACKAGE, a .tar.gz, with each of TAR_FAULTS."""
    top = os.path.basename(package)[:-len(".tar.gz")]
    with tarfile.open(package) as archive:
        original = [(info, archive.extractfile(info).read() if info.isfile() else None)
                    for info in archive.getmembers()]
    planted = os.path.join(folder, os.path.basename(package))

    def plant_and_check(plant):
        members = [[copy.copy(info), data] for info, data in original]
        compressor = (plant and plant(members, top)) or (lambda tar: gzip.compress(tar, mtime=0))
        tar = io.BytesIO()
        with tarfile.open(fileobj=tar, mode="w", format=tarfile.GNU_FORMAT) as archive:
            for info, data in members:
                if data is not None:
                    info.size = len(data)
                archive.addfile(info, io.BytesIO(data) if data is not None else None)
        with open(planted, "wb") as file:
            file.write(compressor(tar.getvalue()))
        check_tar(planted, top, options, linked)
    return judge(TAR_FAULTS, plant_and_check, facts)


def owned_by_1000(name):
    """A .zip's fault: NAME's Info-ZIP Unix field (version 1, then a 4-byte
    uid and gid) naming 1000 where it named root."""
    def plant(members, top):
        info = member(members, top, name)[0]
        root, other = (bytes.fromhex("75780b000104") + uid + b"\4" + uid
                       for uid in (bytes(4), (1000).to_bytes(4, "little")))
        if root not in info.extra:
            raise LookupError(f"no Info-ZIP Unix field naming root in {name} to plant it in")
        info.extra = info.extra.replace(root, other)
    return plant


# Faults planted in a made .zip, each found before its program runs.
ZIP_FAULTS = {
    "a note compressed with bzip2": ("compressed by method 12",
        alter("README.txt", compress_type=zipfile.ZIP_BZIP2)),
    "the program owned by uid 1000": ("is owned by 1000:1000",
        owned_by_1000("please.exe")),
    "LICENSE.txt with LF line ends": ("LICENSE.txt is not the tree's",
        alter("LICENSE.txt", data=lambda text: text.replace(b"\r\n", b"\n"))),
    "a notice line ending in LF alone": ("does not end in exactly CR LF",
        alter(f"{NOTICE}.txt", data=lambda text: text.replace(b"\r\n", b"\n", 1))),
    "a changed README": ("README.txt is not the tree's",
        alter("README.txt", data=edit(r"(please)"))),
    "another program": ("the program differs from",
        alter("please.exe", data=lambda program: program + b"\0")),
}


def plant_zip_faults(package, options, linked, facts, folder):
    """Repacks PACKAGE, a .zip, with each of ZIP_FAULTS."""
    top = os.path.basename(package)[:-len(".zip")]
    with zipfile.ZipFile(package) as archive:
        original = [(info, archive.read(info)) for info in archive.infolist()]
    planted = os.path.join(folder, os.path.basename(package))

    def plant_and_check(plant):
        members = [[copy.copy(info), data] for info, data in original]
        if plant:
            plant(members, top)
        with zipfile.ZipFile(planted, "w") as archive:
            for info, data in members:
                archive.writestr(info, data)
        check_zip(planted, top, options, linked)
    return judge(ZIP_FAULTS, plant_and_check, facts)


def in_file(name, change):
    """A fault of a .deb: its file NAME (under the package's root) changed by
    CHANGE, which takes and gives bytes."""
    def plant(tree):
        path = os.path.join(tree, name)
        with open(path, "rb") as file:
            data = file.read()
        changed = change(data)
        if changed == data:
            raise LookupError(f"nothing in {name} to plant it in")
        with open(path, "wb") as file:
            file.write(changed)
    return plant


def gzipped(change):
    return lambda data: gzip.compress(change(gzip.decompress(data)), mtime=0)


def moved(name, path):
    def plant(tree):
        os.renames(os.path.join(tree, name), os.path.join(tree, path))
    return plant


def together(*plants):
    def plant(tree):
        for each in plants:
            each(tree)
    return plant


def a_day_late(name=None):
    """A fault: NAME (under the package's root) dated a day after
    SOURCE_DATE_EPOCH, and the .deb's own members too, as dpkg-deb dates
    them when told that day. It dates no member later than it is told, and
    the others as they are: the two folders that unpacking made now are
    dated SOURCE_DATE_EPOCH, as in the package."""
    def plant(tree):
        epoch = int(os.environ["SOURCE_DATE_EPOCH"])
        for folder in (tree, os.path.join(tree, "DEBIAN")):
            os.utime(folder, (epoch, epoch))
        late = epoch + 24 * 60 * 60
        if name:
            os.utime(os.path.join(tree, name), (late, late))
        return {"SOURCE_DATE_EPOCH": str(late)}
    return plant


def another_architecture(control):
    """The control file naming amd64, or s390x where it named amd64."""
    other = b"s390x" if b"Architecture: amd64" in control else b"amd64"
    return re.sub(rb"(?m)^Architecture: .*$", b"Architecture: " + other, control)


# Faults planted in a made .deb, unpacked and packed again by dpkg-deb, in
# the environment that a plant returns, where it returns one.
DEB_FAULTS = {
    "the copyright file's ' .' lines blanked": ("not in Debian's machine-readable format",
        in_file(f"{DOC}/copyright", lambda data: data.replace(b"\n .\n", b"\n\n"))),
    "a changelog signature with one space before its date": ("Badly formatted trailer line",
        in_file(f"{DOC}/changelog.gz", gzipped(lambda data: re.sub(rb"(\n -- [^\n]*>)  ", rb"\1 ", data)))),
    "the copyright file without its Files: * paragraph": ("no Files: * paragraph",
        in_file(f"{DOC}/copyright", lambda data: re.sub(rb"\n\nFiles: \*\n(?:.*\n?)*$", b"\n", data))),
    "a Version newer than the name's, in the control file and the changelog": ("but the file is named for", together(
        in_file("DEBIAN/control", lambda data: re.sub(rb"(?m)^(Version: .*)$", rb"\1.1", data)),
        in_file(f"{DOC}/changelog.gz", gzipped(lambda data: re.sub(rb"^(please \([^)]*)", rb"\1.1", data))))),
    "an empty manual page": ("please.1.gz is not the tree's",
        in_file("usr/share/man/man1/please.1.gz", gzipped(lambda data: b""))),
    "another README": ("README.md.gz is not the tree's",
        in_file(f"{DOC}/README.md.gz", gzipped(lambda data: data.replace(b"please", b"pleas", 1)))),
    "the program at /usr/local/bin/please": ("holds what it should not",
        moved("usr/bin/please", "usr/local/bin/please")),
    "another architecture": ("but the program is",
        in_file("DEBIAN/control", another_architecture)),
    "a dependency": ("Depends: libc6",
        in_file("DEBIAN/control", lambda data: data.replace(b"\nConflicts:", b"\nDepends: libc6\nConflicts:"))),
    "the license named BSD-3-clause over the same text": ("licensecheck names",
        in_file(f"{DOC}/copyright", lambda data: re.sub(rb"(?m)^License: .*$", b"License: BSD-3-clause", data))),
    "a standalone License paragraph named BSD-3-clause": ("licensecheck names",
        in_file(f"{DOC}/copyright", lambda data: data + b"\nLicense: BSD-3-clause\n Redistribution and use are "
                b"permitted.\n")),
    "Installed-Size 6100": ("dpkg-gencontrol computes",
        in_file("DEBIAN/control", lambda data: re.sub(rb"(?m)^Installed-Size: .*$", b"Installed-Size: 6100", data))),
    "the README dated a day after SOURCE_DATE_EPOCH": (f"the data archive's ./{DOC}/README.md.gz is dated",
        a_day_late(f"{DOC}/README.md.gz"), EPOCH_SET),
    "the control file dated a day after SOURCE_DATE_EPOCH": ("the control archive's ./control is dated",
        a_day_late("DEBIAN/control"), EPOCH_SET),
    "the .deb's members dated a day after SOURCE_DATE_EPOCH": ("the .deb's debian-binary is dated",
        a_day_late(), EPOCH_SET),
}


def plant_deb_faults(package, options, linked, facts, folder):
    """Repacks PACKAGE, a .deb, with each of DEB_FAULTS."""
    tree, planted = os.path.join(folder, "tree"), os.path.join(folder, os.path.basename(package))

    def plant_and_check(plant):
        shutil.rmtree(tree, ignore_errors=True)
        subprocess.run([options.dpkg_deb, "--raw-extract", package, tree], check=True)
        environment = (plant and plant(tree)) or {}
        subprocess.run([options.dpkg_deb, "--root-owner-group", "--build", tree, planted],
                       check=True, stdout=subprocess.DEVNULL, env={**os.environ, **environment})
        check_deb(planted, options, linked)
    return judge(DEB_FAULTS, plant_and_check, facts)


def plant_faults(package, options):
    """Repack PACKAGE as it is and with each fault of its table, and check
    each. Only the archive differs from fault to fault: its name, checksum
    and build are the package's own, which the plain check judges."""
    linked = linked_c_library(os.path.dirname(os.path.abspath(package)), options.dpkg_query)
    facts = {EPOCH_SET: bool(os.environ.get("SOURCE_DATE_EPOCH")),
             LICENSE_TEXTS: bool(license_texts(installed_copyright(linked)))}
    with tempfile.TemporaryDirectory() as folder:
        if package.endswith(".tar.gz"):
            return plant_tar_faults(package, options, linked, facts, folder)
        if package.endswith(".zip"):
            return plant_zip_faults(package, options, linked, facts, folder)
        check(package.endswith(".deb"), "--faults plants its faults in a .tar.gz, a .zip or a .deb only")
        return plant_deb_faults(package, options, linked, facts, folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--dpkg-query")
    parser.add_argument("--dpkg-deb")
    parser.add_argument("--dpkg-architecture")
    parser.add_argument("--dpkg-gencontrol", help="counts a .deb's Installed-Size")
    parser.add_argument("--licensecheck", help="names the tree's license as Debian does")
    parser.add_argument("--program", help="the program just built, unstripped")
    parser.add_argument("--strip", help="the strip tool that install runs")
    parser.add_argument("--source", help="the source tree: its README's download table names the files, and "
                        "the documents shipped are its files")
    parser.add_argument("--release", metavar="VERSION", help="check a release folder for VERSION")
    parser.add_argument("--faults", action="store_true",
                        help="plant each fault of the package's table; each must be found")
    parser.add_argument("launcher", nargs="*", help="runs a program built for another platform")
    options = parser.parse_args()
    package = options.package
    name = os.path.basename(package)
    if options.release:
        try:
            check_release(package, options.source, options.release)
        except Failure as failure:
            sys.exit(f"{package}: {failure}")
        print(f"{package}: the README's files, each of mode 0644, each as {SUMS} says")
        return
    if not os.path.isfile(package):
        sys.exit(f"{name} was not made")
    if options.faults:
        try:
            wrong = plant_faults(package, options)
        except Failure as failure:
            sys.exit(f"{name}: {failure}")
        if wrong:
            sys.exit(f"{name}: " + "; ".join(wrong))
        return
    try:
        check_package(package, options)
    except Failure as failure:
        sys.exit(f"{name}: {failure}")
    print(f"{name}: as promised")


if __name__ == "__main__":
    main()
