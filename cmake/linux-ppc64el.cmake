# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit little-endian POWER Linux, cross-built with Debian's GNU toolchain,
# whose defaults are Debian's ppc64el baseline (POWER8), and linked
# statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER powerpc64le-linux-gnu-g++ g++-powerpc64le-linux-gnu REQUIRED)
find_tool(CMAKE_STRIP powerpc64le-linux-gnu-strip binutils-powerpc64le-linux-gnu REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le qemu-user REQUIRED)

# The baseline that the README promises, under qemu's models
# (tests/baseline.py): POWER8; POWER7 before it refuses it.
set(PLEASE_GREETS_ON power8)
set(PLEASE_REFUSED_BY power7)
