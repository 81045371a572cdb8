# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit IBM Z Linux, cross-built with Debian's GNU toolchain, whose defaults
# are Debian's s390x baseline (z196), and linked statically; tests run it
# under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER s390x-linux-gnu-g++ g++-s390x-linux-gnu REQUIRED)
find_tool(CMAKE_STRIP s390x-linux-gnu-strip binutils-s390x-linux-gnu REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x qemu-user REQUIRED)

# The README's baseline, the z196, is not tested (tests/baseline.py): qemu
# 10 starts no model from the z9 on, whose cryptographic and decimal
# functions it lacks, and runs z196 instructions on the older models it
# starts, so that none of them refuses the program either. The suite runs
# on qemu's own model.
