# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit LoongArch Linux, cross-built with Debian's GNU toolchain, whose
# defaults are Debian's loong64 baseline (LA64 v1.0 with LSX), and linked
# statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR loongarch64)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER loongarch64-linux-gnu-g++ g++-loongarch64-linux-gnu REQUIRED SINCE_DEBIAN 13)
find_tool(CMAKE_STRIP loongarch64-linux-gnu-strip binutils-loongarch64-linux-gnu REQUIRED SINCE_DEBIAN 13)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-loongarch64 qemu-user REQUIRED)

# The baseline that the README promises, under qemu's model
# (tests/baseline.py): the LA464, the core of Loongson's 3A5000. qemu's only
# model before it, the LA132, is 32-bit and aborts qemu itself: no model can
# refuse the program.
set(PLEASE_GREETS_ON la464)
