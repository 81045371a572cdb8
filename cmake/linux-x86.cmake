# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit x86 Linux, cross-built with Debian's GNU toolchain, whose defaults
# are Debian's i386 baseline (i686, no SSE), and linked statically; tests run
# it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER i686-linux-gnu-g++ g++-i686-linux-gnu REQUIRED)
find_tool(CMAKE_STRIP i686-linux-gnu-strip binutils-i686-linux-gnu REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 qemu-user REQUIRED)

# The baseline that the README promises, under qemu's models
# (tests/baseline.py): Debian's i686 is the Pentium Pro's instruction set,
# which qemu models no closer than the Pentium II (the Pentium Pro and MMX),
# and which the Pentium before it lacks.
set(PLEASE_GREETS_ON pentium2)
set(PLEASE_REFUSED_BY pentium)
