# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux with hard float, cross-built with Debian's GNU toolchain,
# whose defaults are Debian's armhf baseline (ARMv7-A, VFPv3-D16, Thumb-2),
# and linked statically; tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf)
find_tool(CMAKE_STRIP arm-linux-gnueabihf-strip binutils-arm-linux-gnueabihf)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm qemu-user)
