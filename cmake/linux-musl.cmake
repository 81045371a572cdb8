# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Static Linux build on musl, whose start-up is a few hundred instructions.
# musl-gcc drives gcc against musl's headers and C library; please.cpp needs
# no C++ library, so it serves as the C++ compiler.
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER musl-gcc musl-tools REQUIRED)

# Its .deb is for amd64: a static x86-64 program runs on every x86-64
# Debian, whatever C library it carries. (musl's own triplet,
# x86_64-linux-musl, is Debian's musl-linux-amd64, which no Debian system is.)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)

# Nothing applies RELRO in a static musl program (that is the dynamic
# loader's work), so the segment would only cost a page fault.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,norelro")

# The start-up guard's limit on the instructions please runs from exec to
# exit: the count with Debian's musl and GCC, plus a margin for other
# releases of either, smaller than the few hundred that a greeting through
# stdio would add. `ctest --preset linux-musl -R startup -V` prints the count.
set(PLEASE_MAX_INSTRUCTIONS 750)

# The baseline that the README promises, under qemu's model
# (tests/baseline.py): the Opteron, the first x86-64 processor. qemu models
# none before it that could refuse the program: those are 32-bit.
set(PLEASE_GREETS_ON Opteron_G1)
