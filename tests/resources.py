#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check what Windows reads from a built please.exe before and while it runs
it: the version resource and the application manifest, read back with
wrestool (Debian's icoutils), which knows nothing of how they were written.

    resources.py --wrestool PATH --version X.Y.Z PROGRAM.exe
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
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


def wrestool(tool, *arguments):
    result = subprocess.run([tool, *arguments], capture_output=True, check=False)
    check(result.returncode == 0,
          f"wrestool {' '.join(arguments)} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


def align4(offset):
    return (offset + 3) & ~3


def utf16z(data, offset):
    """The NUL-terminated UTF-16 string at offset, and the offset past its NUL."""
    end = offset
    while data[end:end + 2] != b"\0\0":
        check(end + 2 <= len(data), "unterminated key in the version resource")
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def blocks(data, offset, end):
    """The version resource's blocks in data[offset:end]: (key, value, children),
    where value is text for a text block and bytes otherwise."""
    while offset < end:
        length, value_length, is_text = struct.unpack_from("<3H", data, offset)
        check(length >= 6 and offset + length <= end,
              f"version resource block at {offset} overruns its parent")
        key, value_start = utf16z(data, offset + 6)
        value_start = align4(value_start)
        if is_text:
            # Counted in UTF-16 units, the terminating NUL included.
            raw = data[value_start:value_start + 2 * value_length]
            value = raw.decode("utf-16-le").rstrip("\0")
            value_end = value_start + 2 * value_length
        else:
            value = data[value_start:value_start + value_length]
            value_end = value_start + value_length
        children = list(blocks(data, align4(value_end), offset + length))
        yield key, value, children
        offset = align4(offset + length)


def check_version(data, version, program_name):
    roots = list(blocks(data, 0, len(data)))
    check(len(roots) == 1 and roots[0][0] == "VS_VERSION_INFO",
          f"no VS_VERSION_INFO block: {[key for key, _, _ in roots]}")
    _, fixed, children = roots[0]
    check(len(fixed) >= 52, f"fixed file information is {len(fixed)} bytes, not 52")
    (signature, _, file_ms, file_ls, product_ms, product_ls) = struct.unpack_from("<6I", fixed)
    check(signature == FIXED_FILE_INFO_SIGNATURE, f"fixed file information signature {signature:#x}")

    # Windows shows four numbers; the project's version has three.
    parts = [int(part) for part in version.split(".")]
    parts += [0] * (4 - len(parts))
    expected = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])
    for name, numbers in (("file", (file_ms, file_ls)), ("product", (product_ms, product_ls))):
        check(numbers == expected,
              f"{name} version {numbers[0] >> 16}.{numbers[0] & 0xFFFF}."
              f"{numbers[1] >> 16}.{numbers[1] & 0xFFFF}, expected {'.'.join(map(str, parts))}")

    sections = {key: sub for key, _, sub in children}
    check("StringFileInfo" in sections and "VarFileInfo" in sections,
          f"version resource has {sorted(sections)}, not StringFileInfo and VarFileInfo")
    tables = {key.upper(): dict((k, v) for k, v, _ in strings)
              for key, _, strings in sections["StringFileInfo"]}
    translations = [value for key, value, _ in sections["VarFileInfo"] if key == "Translation"]
    check(len(translations) == 1 and len(translations[0]) % 4 == 0,
          "VarFileInfo has no Translation")
    # Windows looks the strings up by the language and code page named here.
    language, codepage = struct.unpack_from("<2H", translations[0])
    table_name = f"{language:04X}{codepage:04X}"
    check(table_name in tables,
          f"Translation names string table {table_name}, the resource has {sorted(tables)}")
    strings = tables[table_name]

    for key in ("FileVersion", "ProductVersion"):
        check(strings.get(key) == version, f"{key} is {strings.get(key)!r}, expected {version!r}")
    check(strings.get("OriginalFilename") == program_name,
          f"OriginalFilename is {strings.get('OriginalFilename')!r}, expected {program_name!r}")
    for key in ("FileDescription", "ProductName", "LegalCopyright"):
        check(strings.get(key), f"{key} is missing or empty")


def check_manifest(data):
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise Failure(f"manifest is not well-formed XML: {error}") from None
    levels = root.findall(f"./{ASM_V3}trustInfo/{ASM_V3}security/"
                          f"{ASM_V3}requestedPrivileges/{ASM_V3}requestedExecutionLevel")
    check(len(levels) == 1, f"manifest has {len(levels)} requestedExecutionLevel elements, not 1")
    attributes = levels[0].attrib
    check(attributes.get("level") == "asInvoker",
          f"execution level {attributes.get('level')!r}, expected 'asInvoker'")
    check(attributes.get("uiAccess") == "false", f"uiAccess {attributes.get('uiAccess')!r}, expected 'false'")
    supported = [element.get("Id", "").lower() for element in
                 root.findall(f"./{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                              f"{COMPATIBILITY}supportedOS")]
    check(sorted(supported) == sorted(SUPPORTED_OS),
          f"supportedOS {supported}, expected {sorted(SUPPORTED_OS)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wrestool", required=True)
    parser.add_argument("--version", required=True, help="the project's version, X.Y.Z")
    parser.add_argument("program")
    options = parser.parse_args()
    if not re.fullmatch(r"\d+(\.\d+){0,3}", options.version):
        parser.error(f"version {options.version!r} is not one to four numbers")

    try:
        listing = wrestool(options.wrestool, "-l", options.program).decode()
        check(listing.strip(), "no resources")
        # The loader reads the manifest of an .exe only under name 1.
        manifests = re.findall(r"--type=24 --name=(\S+)", listing)
        check(manifests == ["1"], f"manifests named {manifests}, expected exactly one, named 1:\n{listing}")
        versions = re.findall(r"--type=16 --name=(\S+)", listing)
        check(len(versions) == 1, f"{len(versions)} version resources, expected 1:\n{listing}")

        check_version(wrestool(options.wrestool, "-x", "--raw", "--type=version", options.program),
                      options.version, os.path.basename(options.program))
        check_manifest(wrestool(options.wrestool, "-x", "--raw", "--type=24", "--name=1", options.program))
    except Failure as failure:
        print(f"{options.program}: {failure}", file=sys.stderr)
        return 1
    print(f"{options.program}: version {options.version}, manifest asInvoker, "
          f"supported on {', '.join(SUPPORTED_OS.values())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
