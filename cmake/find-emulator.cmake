# SPDX-License-Identifier: MIT
# Finds the program that runs this toolchain's programs for the tests. Every
# test would fail without it, so the configure stops and says what to install.
# Usage: find_emulator(NAME DEBIAN_PACKAGE [find_program options...])
macro(find_emulator name package)
    find_program(CMAKE_CROSSCOMPILING_EMULATOR ${name} ${ARGN})
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        message(FATAL_ERROR "${name} not found: install Debian's ${package}")
    endif()
endmacro()
