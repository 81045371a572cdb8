# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
"""What an ELF file's headers say, read without binutils, which a cross
build's programs need no less than a native one's."""

import struct

PT_INTERP = 3
SHT_SYMTAB = 2
EM_ARM = 40
EF_ARM_ABI_FLOAT_HARD = 0x400
SHT_ARM_ATTRIBUTES = 0x70000003
TAG_FILE = 1
TAG_CPU_ARCH = 6
TAG_COMPATIBILITY = 32


def is_elf(program):
    return program[:4] == b"\x7fELF"


def _header(program):
    """(64-bit, byte order, e_machine, e_flags) of an ELF file."""
    wide = program[4] == 2
    order = "<" if program[5] == 1 else ">"
    machine, = struct.unpack_from(order + "H", program, 0x12)
    flags, = struct.unpack_from(order + "I", program, 0x30 if wide else 0x24)
    return wide, order, machine, flags


def _table(program, offset_at, entry_at):
    """The (offset, entry size, count) of the program or section header table."""
    wide, order, _, _ = _header(program)
    offset, = struct.unpack_from(order + ("Q" if wide else "I"), program, offset_at[wide])
    size, count = struct.unpack_from(order + "HH", program, entry_at[wide])
    return offset, size, count


def _types(program, table):
    """The type (the first 32-bit word) of each entry of a header table."""
    _, order, _, _ = _header(program)
    offset, size, count = table
    return [struct.unpack_from(order + "I", program, offset + i * size)[0] for i in range(count)]


def names_dynamic_loader(program):
    """Whether the program is started by a dynamic loader: it has a program
    interpreter header (PT_INTERP)."""
    return PT_INTERP in _types(program, _table(program, {True: 0x20, False: 0x1C}, {True: 0x36, False: 0x2A}))


def has_symbol_table(program):
    """Whether a section holds the static symbol table (.symtab), which
    strip removes."""
    offset, size, count = _table(program, {True: 0x28, False: 0x20}, {True: 0x3A, False: 0x2E})
    # sh_type follows sh_name, a 32-bit word in either class.
    return SHT_SYMTAB in _types(program, (offset + 4, size, count))


def identity(elf_file):
    """What tells one Debian architecture's programs from another's: class,
    byte order, machine, and for 32-bit Arm the floating-point calling
    convention: soft or hard float."""
    wide, order, machine, flags = _header(elf_file)
    hard_float = machine == EM_ARM and bool(flags & EF_ARM_ABI_FLOAT_HARD)
    return {"64-bit": wide, "little-endian": order == "<", "machine": machine, "hard float": hard_float}


def _uleb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def arm_architecture(elf_file):
    """A 32-bit Arm file's Tag_CPU_arch (ARMv5TE is 4, ARMv6 6, ARMv7 10):
    the newest architecture whose instructions its code may use, as the
    linker merges it from every object linked; None for any other file, or
    one without build attributes. qemu's older Arm models run some newer
    instructions, so this, not a run, tells which the code may use."""
    _, order, machine, _ = _header(elf_file)
    if machine != EM_ARM:
        return None
    offset, size, count = _table(elf_file, {False: 0x20}, {False: 0x2E})
    for entry in range(offset, offset + size * count, size):
        _, kind, _, _, start, length = struct.unpack_from(order + "6I", elf_file, entry)
        if kind == SHT_ARM_ATTRIBUTES:
            return _cpu_architecture(elf_file[start:start + length], order)
    return None


def arm_architecture_name(value):
    """Tag_CPU_arch as the Arm architecture's name: ARMv5TE for 4."""
    names = ("pre-ARMv4", "ARMv4", "ARMv4T", "ARMv5T", "ARMv5TE", "ARMv5TEJ", "ARMv6", "ARMv6KZ",
             "ARMv6T2", "ARMv6K", "ARMv7", "ARMv6-M", "ARMv6S-M", "ARMv7E-M", "ARMv8")
    return f"{names[value] if value < len(names) else 'an architecture'} (Tag_CPU_arch {value})"


def _cpu_architecture(data, order):
    """Tag_CPU_arch from the "aeabi" attributes of the whole file: "A", then
    subsections (length, vendor), each of tags (tag, length, attributes)."""
    if data[:1] != b"A":
        return None
    at = 1
    while at < len(data):
        length, = struct.unpack_from(order + "I", data, at)
        vendor_end = data.index(b"\0", at + 4)
        tag_at = vendor_end + 1
        while data[at + 4:vendor_end] == b"aeabi" and tag_at < at + length:
            tag, size = data[tag_at], struct.unpack_from(order + "I", data, tag_at + 1)[0]
            position = tag_at + 5
            while tag == TAG_FILE and position < tag_at + size:
                attribute, position = _uleb128(data, position)
                if attribute == TAG_COMPATIBILITY:
                    _, position = _uleb128(data, position)
                # Names: the CPU's (4, 5), and above 32 every odd tag.
                if attribute in (4, 5, TAG_COMPATIBILITY) or (attribute > 32 and attribute % 2):
                    position = data.index(b"\0", position) + 1
                    continue
                value, position = _uleb128(data, position)
                if attribute == TAG_CPU_ARCH:
                    return value
            tag_at += size
        at += length
    return None
