# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux with soft float (EABI), cross-built with Debian's GNU
# toolchain, whose defaults are Debian's armel baseline (ARMv5TE), and linked
# statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++ g++-arm-linux-gnueabi REQUIRED)
find_tool(CMAKE_STRIP arm-linux-gnueabi-strip binutils-arm-linux-gnueabi REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm qemu-user REQUIRED)

# The baseline that the README promises, under qemu's models
# (tests/baseline.py): the ARM926EJ-S, the oldest ARMv5TE processor, and the
# ARM1176 (ARMv6) of the Raspberry Pi Zero and Pi 1; the ARM925T before
# them (ARMv4T) refuses it.
set(PLEASE_GREETS_ON arm926 arm1176)
set(PLEASE_REFUSED_BY ti925t)
