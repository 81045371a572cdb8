# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""What an ELF program's headers say, read without binutils, which a cross
build's programs need no less than a native one's."""

import struct

# Debian's name for the processor an ELF program is for: (EI_CLASS, e_machine,
# hard-float flag of 32-bit Arm).
DEBIAN_ARCHITECTURES = {(2, 62, False): "amd64", (2, 183, False): "arm64", (2, 243, False): "riscv64",
                        (1, 40, True): "armhf", (1, 3, False): "i386"}
PT_INTERP = 3
EF_ARM_ABI_FLOAT_HARD = 0x400


def is_elf(program):
    return program[:4] == b"\x7fELF"


def _header(program):
    """(64-bit, byte order, e_machine, e_flags) of an ELF program."""
    wide = program[4] == 2
    order = "<" if program[5] == 1 else ">"
    machine, = struct.unpack_from(order + "H", program, 0x12)
    flags, = struct.unpack_from(order + "I", program, 0x30 if wide else 0x24)
    return wide, order, machine, flags


def names_dynamic_loader(program):
    """Whether the program is started by a dynamic loader: it has a program
    interpreter header (PT_INTERP)."""
    wide, order, _, _ = _header(program)
    phoff = struct.unpack_from(order + ("Q" if wide else "I"), program, 0x20 if wide else 0x1C)[0]
    phentsize, phnum = struct.unpack_from(order + "HH", program, 0x36 if wide else 0x2A)
    return any(struct.unpack_from(order + "I", program, phoff + i * phentsize)[0] == PT_INTERP
               for i in range(phnum))


def debian_architecture(program):
    wide, _, machine, flags = _header(program)
    hard_float = machine == 40 and bool(flags & EF_ARM_ABI_FLOAT_HARD)
    return DEBIAN_ARCHITECTURES.get((2 if wide else 1, machine, hard_float), f"ELF machine {machine}")
