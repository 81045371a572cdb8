#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check what Windows reads from a built please.exe without running it, as
pefile (Debian's python3-pefile) reads it back:

    windows_image.py resources --version X.Y.Z PROGRAM.exe
        the version resource and the application manifest;
    windows_image.py unwind --nm NM PROGRAM.exe
        main's entry in the exception directory (.pdata), through which
        64-bit Windows walks the stack for a debugger, a crash dump or an
        exception.
"""

import argparse
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pefile

ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
# Windows runs a program it finds here without the shims it applies to older
# ones, and tells it its own version.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def resources_named(image, type_id):
    """{name or id: data} of each resource of the type."""
    check(hasattr(image, "DIRECTORY_ENTRY_RESOURCE"), "no resources")
    found = {}
    for type_entry in image.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id == type_id:
            for entry in type_entry.directory.entries:
                for language in entry.directory.entries:
                    found[entry.id if entry.name is None else str(entry.name)] = image.get_data(
                        language.data.struct.OffsetToData, language.data.struct.Size)
    return found


def check_version(image, version, program_name):
    check(len(getattr(image, "VS_FIXEDFILEINFO", [])) == 1, "no version resource")
    fixed = image.VS_FIXEDFILEINFO[0]
    # Windows shows four numbers; the project's version has three.
    parts = [int(part) for part in version.split(".")] + [0]
    expected = (parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])
    for name in ("File", "Product"):
        numbers = (getattr(fixed, name + "VersionMS"), getattr(fixed, name + "VersionLS"))
        check(numbers == expected,
              f"{name}Version {numbers[0] >> 16}.{numbers[0] & 0xFFFF}."
              f"{numbers[1] >> 16}.{numbers[1] & 0xFFFF}, expected {'.'.join(map(str, parts))}")

    sections = {info.Key: info for block in image.FileInfo for info in block}
    check({b"StringFileInfo", b"VarFileInfo"} <= set(sections),
          f"version resource has {sorted(sections)}, not StringFileInfo and VarFileInfo")
    tables = {table.LangID.decode().upper(): table.entries
              for table in sections[b"StringFileInfo"].StringTable}
    translations = [var.entry[b"Translation"] for var in sections[b"VarFileInfo"].Var
                    if b"Translation" in var.entry]
    check(len(translations) == 1, f"{len(translations)} Translation entries, expected 1")
    # Windows looks the strings up by the language and code page named here.
    language, codepage = (int(number, 16) for number in translations[0].split())
    table_name = f"{language:04X}{codepage:04X}"
    check(table_name in tables,
          f"Translation names string table {table_name}, the resource has {sorted(tables)}")
    strings = {key.decode(): value.decode() for key, value in tables[table_name].items()}
    for key in ("FileVersion", "ProductVersion"):
        check(strings.get(key) == version, f"{key} is {strings.get(key)!r}, expected {version!r}")
    check(strings.get("OriginalFilename") == program_name,
          f"OriginalFilename is {strings.get('OriginalFilename')!r}, expected {program_name!r}")
    for key in ("FileDescription", "ProductName", "LegalCopyright"):
        check(strings.get(key), f"{key} is missing or empty")
    return f"version {version} in string table {table_name}"


def check_manifest(image):
    manifests = resources_named(image, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    # The loader reads the manifest of an .exe only under ID 1.
    check(list(manifests) == [1], f"manifests under {list(manifests)}, expected exactly one, under 1")
    try:
        root = ElementTree.fromstring(manifests[1])
    except ElementTree.ParseError as error:
        raise Failure(f"manifest is not well-formed XML: {error}") from None
    levels = root.findall(f"./{ASM_V3}trustInfo/{ASM_V3}security/"
                          f"{ASM_V3}requestedPrivileges/{ASM_V3}requestedExecutionLevel")
    check(len(levels) == 1, f"manifest has {len(levels)} requestedExecutionLevel elements, not 1")
    attributes = levels[0].attrib
    check(attributes.get("level") == "asInvoker",
          f"execution level {attributes.get('level')!r}, expected 'asInvoker'")
    check(attributes.get("uiAccess") == "false",
          f"uiAccess {attributes.get('uiAccess')!r}, expected 'false'")
    supported = [element.get("Id", "").lower() for element in
                 root.findall(f"./{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                              f"{COMPATIBILITY}supportedOS")]
    check(sorted(supported) == sorted(SUPPORTED_OS),
          f"supportedOS {supported}, expected {sorted(SUPPORTED_OS)}")
    return f"manifest asInvoker, supported on {', '.join(SUPPORTED_OS.values())}"


def main_address(nm, program):
    symbols = subprocess.run([nm, program], capture_output=True, text=True, check=True).stdout
    for fields in map(str.split, symbols.splitlines()):
        if len(fields) == 3 and fields[1] in ("T", "t") and fields[2] == "main":
            return int(fields[0], 16)
    raise Failure(f"{nm} shows no main")


def check_unwind(image, nm, program):
    main = main_address(nm, program) - image.OPTIONAL_HEADER.ImageBase
    entries = [entry.struct for entry in getattr(image, "DIRECTORY_ENTRY_EXCEPTION", [])]
    check(any(entry.BeginAddress == main for entry in entries),
          f"no .pdata entry for main at {main:#x} among {len(entries)} entries")
    return f"main at {main:#x} has unwind data"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    program = argparse.ArgumentParser(add_help=False)
    program.add_argument("program")
    checks = parser.add_subparsers(dest="check", required=True)
    checks.add_parser("resources", parents=[program]).add_argument(
        "--version", required=True, help="the project's version, X.Y.Z")
    checks.add_parser("unwind", parents=[program]).add_argument("--nm", required=True)
    options = parser.parse_args()

    image = pefile.PE(options.program)
    try:
        if options.check == "resources":
            found = [check_version(image, options.version, os.path.basename(options.program)),
                     check_manifest(image)]
        else:
            found = [check_unwind(image, options.nm, options.program)]
    except Failure as failure:
        print(f"{options.program}: {failure}", file=sys.stderr)
        return 1
    print(f"{options.program}: {'; '.join(found)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
