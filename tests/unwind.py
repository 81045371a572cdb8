#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""Check that main of a 64-bit Windows program has unwind data: an entry of
its own in the PE exception directory (.pdata), without which a debugger or
crash dump cannot walk the stack through it.

    unwind.py --nm PATH PROGRAM.exe
"""

import argparse
import struct
import subprocess
import sys

PE32_PLUS = 0x20B
EXCEPTION_DIRECTORY = 3


def main_address(nm, program):
    symbols = subprocess.run([nm, program], capture_output=True, text=True, check=True).stdout
    for fields in map(str.split, symbols.splitlines()):
        if len(fields) == 3 and fields[1] in ("T", "t") and fields[2] == "main":
            return int(fields[0], 16)
    sys.exit(f"{program}: {nm} shows no main")


def runtime_functions(image):
    """(begin, end) relative addresses of each entry in the exception directory."""
    header = struct.unpack_from("<I", image, 0x3C)[0]
    if image[header:header + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    sections_count, optional_size = struct.unpack_from("<H12xH", image, header + 6)
    optional = header + 24
    magic, image_base = struct.unpack_from("<H22xQ", image, optional)
    if magic != PE32_PLUS:
        sys.exit(f"optional header magic {magic:#x}, not PE32+")
    directory, size = struct.unpack_from("<II", image, optional + 112 + 8 * EXCEPTION_DIRECTORY)
    for section in range(optional + optional_size, optional + optional_size + 40 * sections_count, 40):
        virtual_size, virtual_address, _, raw = struct.unpack_from("<4I", image, section + 8)
        if virtual_address <= directory < virtual_address + virtual_size:
            start = raw + directory - virtual_address
            entries = struct.iter_unpack("<3I", image[start:start + size])
            return image_base, [(begin, end) for begin, end, _ in entries]
    return image_base, []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nm", required=True)
    parser.add_argument("program")
    options = parser.parse_args()
    with open(options.program, "rb") as file:
        image_base, entries = runtime_functions(file.read())
    main_rva = main_address(options.nm, options.program) - image_base
    ends = [end for begin, end in entries if begin == main_rva]
    if not ends:
        print(f"{options.program}: no .pdata entry for main at {main_rva:#x} "
              f"among {len(entries)} entries", file=sys.stderr)
        return 1
    print(f"{options.program}: main {main_rva:#x}-{ends[0]:#x} has unwind data")
    return 0


if __name__ == "__main__":
    sys.exit(main())
