# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# 64-bit x86 Windows console program, cross-built with Debian's MinGW-w64.
# Tests run it under Wine's 64-bit loader.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64 REQUIRED)
find_tool(CMAKE_STRIP x86_64-w64-mingw32-strip binutils-mingw-w64-x86-64 REQUIRED)
# The unwind test finds main with it.
find_tool(CMAKE_NM x86_64-w64-mingw32-nm binutils-mingw-w64-x86-64 REQUIRED)
find_tool(CMAKE_CROSSCOMPILING_EMULATOR wine64 wine64 REQUIRED PATHS /usr/lib/wine)
