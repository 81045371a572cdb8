# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Wine, for a Windows toolchain file: its 64-bit loader, which runs a 64-bit
# program and boots the tests' prefix (faster than the 32-bit loader, which
# may run under emulation), and its server, which the tests' fixture starts
# and ends (tests/wine_prefix.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)
find_tool(WINE64 wine64 wine64 PATHS /usr/lib/wine)
find_tool(WINESERVER wineserver libwine PATHS /usr/lib/wine)
