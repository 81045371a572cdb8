# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux with hard float, cross-built with Debian's GNU toolchain,
# whose defaults are Debian's armhf baseline (ARMv7-A, VFPv3-D16, Thumb-2),
# and linked statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf REQUIRED)
find_tool(CMAKE_STRIP arm-linux-gnueabihf-strip binutils-arm-linux-gnueabihf REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm qemu-user REQUIRED)

# The baseline that the README promises, under qemu's models
# (tests/baseline.py): the Cortex-A8, the oldest ARMv7-A processor, and the
# Cortex-A7 of the Raspberry Pi 2; the ARM1176 (ARMv6) of the Pi Zero and
# Pi 1 refuses it.
set(PLEASE_GREETS_ON cortex-a8 cortex-a7)
set(PLEASE_REFUSED_BY arm1176)
