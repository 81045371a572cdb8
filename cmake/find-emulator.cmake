# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Finds the program that runs this toolchain's programs for the tests, as
# CMAKE_CROSSCOMPILING_EMULATOR. Where it is missing, missing_emulator says
# what to install, and CMakeLists.txt stops the configure with it.
# Usage: find_emulator(NAME DEBIAN_PACKAGE [find_program options...])
macro(find_emulator name package)
    find_program(CMAKE_CROSSCOMPILING_EMULATOR ${name} ${ARGN})
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        set(missing_emulator "${name} not found: install Debian's ${package}")
    endif()
endmacro()
