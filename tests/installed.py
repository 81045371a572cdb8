#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""The program linked dynamically, as a plain `cmake --install` of BUILD
puts it in a staging prefix: no run path and no text relocation in its
dynamic segment. So that the check is shown to read what the loader reads,
each such entry, planted in a copy over its DT_DEBUG entry (which only a
debugger reads), must be found too.

    installed.py [--cmake CMAKE] [--config CONFIG] BUILD
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from elftools.elf.elffile import ELFFile
from elftools.elf.enums import ENUM_D_TAG_COMMON

sys.dont_write_bytecode = True
from checks import DF_TEXTREL, check_no_run_path, judge  # noqa: E402

# Each fault's complaint and the entry planted: a tag and its value. A run
# path's value is an offset in the string table, whose first byte ends an
# empty string.
FAULTS = {
    "a run path": ("DT_RUNPATH ''", ("DT_RUNPATH", 0)),
    "a run path of the old kind": ("DT_RPATH ''", ("DT_RPATH", 0)),
    "a text relocation": ("(DT_TEXTREL)", ("DT_TEXTREL", 0)),
    "a text relocation flagged": ("(DF_TEXTREL)", ("DT_FLAGS", DF_TEXTREL)),
}


def plant(program, tag, value):
    """PROGRAM's DT_DEBUG entry becomes TAG with VALUE."""
    with open(program, "r+b") as file:
        elf = ELFFile(file)
        dynamic = next(segment for segment in elf.iter_segments() if segment["p_type"] == "PT_DYNAMIC")
        tags = [entry.entry.d_tag for entry in dynamic.iter_tags()]
        if "DT_DEBUG" not in tags:
            raise LookupError(f"{program} has no DT_DEBUG entry to plant over")
        entry = struct.Struct(("<" if elf.little_endian else ">") + ("qQ" if elf.elfclass == 64 else "iI"))
        file.seek(dynamic["p_offset"] + tags.index("DT_DEBUG") * entry.size)
        file.write(entry.pack(ENUM_D_TAG_COMMON[tag], value))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--config", default="Release")
    parser.add_argument("build")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as staging:
        subprocess.run([options.cmake, "--install", options.build, "--config", options.config,
                        "--prefix", staging], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        program = os.path.join(staging, "bin", "please")

        def plant_and_check(fault):
            if fault is None:
                check_no_run_path(program)
                return
            copy = os.path.join(staging, "planted")
            shutil.copy(program, copy)
            plant(copy, *fault)
            check_no_run_path(copy)

        wrong = judge(FAULTS, plant_and_check)
    if wrong:
        sys.exit("\n".join(wrong))


if __name__ == "__main__":
    main()
