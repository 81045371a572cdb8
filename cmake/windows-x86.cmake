# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 32-bit x86 Windows console program, cross-built with Debian's MinGW-w64.
# Tests run it under Wine's 32-bit loader itself: Debian's wine command, when
# that loader is missing, falls back to the 64-bit one, which cannot run it.
# On a kernel without 32-bit support, the loader runs under qemu-i386 once
# that is registered with binfmt_misc: .ci/binfmt-i386 says why and does it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER i686-w64-mingw32-g++ g++-mingw-w64-i686 REQUIRED)
find_tool(CMAKE_STRIP i686-w64-mingw32-strip binutils-mingw-w64-i686 REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine wine32:i386 REQUIRED)
