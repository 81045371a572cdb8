# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit x86 Windows console program, cross-built with Debian's MinGW-w64.
# Tests run it under Wine, whose 32-bit loader needs qemu user emulation on
# a kernel without 32-bit support (see .ci/run).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
include(${CMAKE_CURRENT_LIST_DIR}/find-emulator.cmake)
find_emulator(CMAKE_CROSSCOMPILING_EMULATOR wine "wine and wine32:i386")
