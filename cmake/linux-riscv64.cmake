# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit RISC-V Linux, cross-built with Debian's GNU toolchain and linked
# statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER riscv64-linux-gnu-g++ g++-riscv64-linux-gnu REQUIRED)
find_tool(CMAKE_STRIP riscv64-linux-gnu-strip binutils-riscv64-linux-gnu REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 qemu-user REQUIRED)

# The baseline that the README promises, under qemu's models
# (tests/baseline.py): RV64GC, as in the SiFive U54, the first 64-bit RISC-V
# processor to run Linux; SiFive's E51 (RV64IMAC), without RV64GC's
# floating point, refuses it.
set(PLEASE_GREETS_ON sifive-u54)
set(PLEASE_REFUSED_BY sifive-e51)
