# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit Arm Linux, cross-built with Debian's GNU toolchain and linked statically;
# tests run it under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
include(${CMAKE_CURRENT_LIST_DIR}/find-emulator.cmake)
find_emulator(qemu-aarch64 qemu-user)
