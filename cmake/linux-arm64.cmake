# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit Arm Linux, cross-built with Debian's GNU toolchain and linked statically;
# tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++ g++-aarch64-linux-gnu REQUIRED)
find_tool(CMAKE_STRIP aarch64-linux-gnu-strip binutils-aarch64-linux-gnu REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 qemu-user REQUIRED)

# The baseline that the README promises, under qemu's model
# (tests/baseline.py): the Cortex-A53 (ARMv8.0-A) of the Raspberry Pi 3.
# ARMv8-A is the first 64-bit Arm: no processor before it can refuse the
# program.
set(PLEASE_GREETS_ON cortex-a53)
