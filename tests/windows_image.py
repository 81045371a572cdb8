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
        exception;
    windows_image.py headers [--faults] please-VERSION-windows-ARCH.zip
        the headers of the packaged program, which Wine ignores and Windows
        does not: the machine that ARCH names, the console subsystem, no
        newer a subsystem or operating-system version than Windows 7's
        (6.1), NX and ASLR on (and high entropy on x64), and imports only of
        DLLs that Windows ships, each other one named. With --faults, each
        fault of a table planted in a copy of the program is found, and the
        program as it is, and as Windows 7's own, passes.
"""

import argparse
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

import pefile

sys.dont_write_bytecode = True
from checks import Failure, check, judge  # noqa: E402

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

# Windows 7, the oldest Windows the README promises, refuses to load a
# program whose subsystem version is newer than its own; the operating-system
# version is, in Microsoft's words, that of the system the program requires.
WINDOWS_7 = (6, 1)
# The processor of each Windows platform in the README's download table.
MACHINES = {"x64": "IMAGE_FILE_MACHINE_AMD64", "x86": "IMAGE_FILE_MACHINE_I386"}
# DLLs that every Windows from 7 on ships, as far as this program could need
# them: the check's own list, not the linker's, which would allow anything it
# linked (a UCRT build's api-ms-win-crt-*, say, which Windows 7 lacks until
# an update). Windows compares their names ignoring case.
WINDOWS_DLLS = {"kernel32.dll", "msvcrt.dll"}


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


def packaged_program(package):
    """The bytes of please.exe in PACKAGE, please-VERSION-windows-ARCH.zip,
    and ARCH."""
    top = os.path.basename(package)[:-len(".zip")]
    try:
        with zipfile.ZipFile(package) as archive:
            return archive.read(f"{top}/please.exe"), top.rsplit("-", 1)[-1]
    except (OSError, zipfile.BadZipFile, KeyError) as error:
        raise Failure(f"no program read: {error}") from None


def flag(name):
    return pefile.DLL_CHARACTERISTICS[f"IMAGE_DLLCHARACTERISTICS_{name}"]


def check_headers(image, architecture):
    check(architecture in MACHINES, f"{architecture!r} is not a Windows platform of {sorted(MACHINES)}")
    machine = pefile.MACHINE_TYPE.get(image.FILE_HEADER.Machine, hex(image.FILE_HEADER.Machine))
    check(machine == MACHINES[architecture], f"machine {machine}, expected {MACHINES[architecture]}")
    header = image.OPTIONAL_HEADER
    subsystem = pefile.SUBSYSTEM_TYPE.get(header.Subsystem, header.Subsystem)
    check(subsystem == "IMAGE_SUBSYSTEM_WINDOWS_CUI", f"subsystem {subsystem}, not the console's")
    for name in ("Subsystem", "OperatingSystem"):
        version = (getattr(header, f"Major{name}Version"), getattr(header, f"Minor{name}Version"))
        check(version <= WINDOWS_7, f"{name}Version {version[0]}.{version[1]}, newer than Windows 7's 6.1")
    # High-entropy ASLR exists only for 64-bit programs.
    required = ["NX_COMPAT", "DYNAMIC_BASE"] + ["HIGH_ENTROPY_VA"] * (architecture == "x64")
    missing = [name for name in required if not header.DllCharacteristics & flag(name)]
    check(not missing, f"DllCharacteristics {header.DllCharacteristics:#x} lacks {', '.join(missing)}")
    # Without its relocations the loader cannot move a program, whatever
    # DYNAMIC_BASE says.
    stripped = image.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"]
    check(not stripped and hasattr(image, "DIRECTORY_ENTRY_BASERELOC"),
          "no base relocations: ASLR cannot move the program")
    imports = [entry.dll.decode() for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", [])
               + getattr(image, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
    check(imports, "no import table read")
    foreign = [dll for dll in imports if dll.lower() not in WINDOWS_DLLS]
    check(not foreign, f"imports {', '.join(foreign)}, not one of {sorted(WINDOWS_DLLS)}: one that Windows 7 "
          "ships may be added to that list")
    return (f"{machine}, console, subsystem {header.MajorSubsystemVersion}.{header.MinorSubsystemVersion}, "
            f"{', '.join(required)}, imports {', '.join(imports)}")


def setting(header, **fields):
    def plant(image):
        for field, value in fields.items():
            setattr(getattr(image, header), field, value)
    return plant


def clearing(name):
    def plant(image):
        if not image.OPTIONAL_HEADER.DllCharacteristics & flag(name):
            raise LookupError(f"the program has no {name} to clear")
        image.OPTIONAL_HEADER.DllCharacteristics &= ~flag(name)
    return plant


def without_directory(name):
    def plant(image):
        entry = image.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY[f"IMAGE_DIRECTORY_ENTRY_{name}"]]
        entry.VirtualAddress = entry.Size = 0
    return plant


def importing(dll):
    """The last imported DLL's name replaced by DLL, written in the slack at
    the end of the section that holds the names."""
    def plant(image):
        descriptor = image.DIRECTORY_ENTRY_IMPORT[-1].struct
        section = image.get_section_by_rva(descriptor.Name)
        name = dll.encode() + b"\0"
        if section.SizeOfRawData - section.Misc_VirtualSize < len(name):
            raise LookupError(f"no room for {dll} in {section.Name.rstrip(bytes(1)).decode()}")
        descriptor.Name = section.VirtualAddress + section.Misc_VirtualSize
        image.set_bytes_at_rva(descriptor.Name, name)
        section.Misc_VirtualSize += len(name)
    return plant


X64 = "a 64-bit program"  # a fault's condition
HARMLESS = {
    "versions 6.1, Windows 7's own": setting(
        "OPTIONAL_HEADER", MajorSubsystemVersion=6, MinorSubsystemVersion=1,
        MajorOperatingSystemVersion=6, MinorOperatingSystemVersion=1),
}
FAULTS = {
    "another machine": ("machine IMAGE_FILE_MACHINE_ARM64",
        setting("FILE_HEADER", Machine=pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_ARM64"])),
    "the GUI subsystem": ("IMAGE_SUBSYSTEM_WINDOWS_GUI",
        setting("OPTIONAL_HEADER", Subsystem=pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])),
    "subsystem version 10.0": ("SubsystemVersion 10.0",
        setting("OPTIONAL_HEADER", MajorSubsystemVersion=10, MinorSubsystemVersion=0)),
    "subsystem version 6.2": ("SubsystemVersion 6.2",
        setting("OPTIONAL_HEADER", MajorSubsystemVersion=6, MinorSubsystemVersion=2)),
    "operating-system version 6.2": ("OperatingSystemVersion 6.2",
        setting("OPTIONAL_HEADER", MajorOperatingSystemVersion=6, MinorOperatingSystemVersion=2)),
    "NX cleared": ("lacks NX_COMPAT",
        clearing("NX_COMPAT")),
    "ASLR cleared": ("lacks DYNAMIC_BASE",
        clearing("DYNAMIC_BASE")),
    "high entropy cleared": ("lacks HIGH_ENTROPY_VA",
        clearing("HIGH_ENTROPY_VA"), X64),
    "relocations flagged stripped": ("no base relocations",
        lambda image: setattr(image.FILE_HEADER, "Characteristics", image.FILE_HEADER.Characteristics
                              | pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"])),
    "no relocation directory": ("no base relocations",
        without_directory("BASERELOC")),
    "no import directory": ("no import table",
        without_directory("IMPORT")),
    "importing libgcc_s_seh-1.dll": ("imports libgcc_s_seh-1.dll",
        importing("libgcc_s_seh-1.dll")),
}


def headers(package, faults):
    """Checks PACKAGE's program, or with FAULTS, the checks themselves."""
    try:
        program, architecture = packaged_program(package)
        image = pefile.PE(data=program)
        if not faults:
            print(f"{package}: {check_headers(image, architecture)}")
            return 0
    except Failure as failure:
        print(f"{package}: {failure}", file=sys.stderr)
        return 1
    except pefile.PEFormatError as error:
        print(f"{package}: please.exe is not a PE program: {error}", file=sys.stderr)
        return 1

    def plant_and_check(plant):
        image = pefile.PE(data=program)
        if plant:
            plant(image)
            image = pefile.PE(data=image.write())
        check_headers(image, architecture)
    wrong = judge(FAULTS, plant_and_check, {X64: architecture == "x64"}, HARMLESS)
    if wrong:
        print(f"{package}: " + "; ".join(wrong), file=sys.stderr)
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    program = argparse.ArgumentParser(add_help=False)
    program.add_argument("program")
    checks = parser.add_subparsers(dest="check", required=True)
    checks.add_parser("resources", parents=[program]).add_argument(
        "--version", required=True, help="the project's version, X.Y.Z")
    checks.add_parser("unwind", parents=[program]).add_argument("--nm", required=True)
    headers_parser = checks.add_parser("headers")
    headers_parser.add_argument("--faults", action="store_true",
                                help="plant faults in a copy of the program; each must be found")
    headers_parser.add_argument("package", help="please-VERSION-windows-ARCH.zip")
    options = parser.parse_args()
    if options.check == "headers":
        return headers(options.package, options.faults)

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
