# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Finds a program that runs this toolchain's programs for the tests. Every
# test would fail without it, so the configure stops and says what to install.
# Usage: find_emulator(VARIABLE NAME DEBIAN_PACKAGE [find_program options...])
macro(find_emulator variable name package)
    find_program(${variable} ${name} ${ARGN})
    if(NOT ${variable})
        message(FATAL_ERROR "${name} not found: install Debian's ${package}")
    endif()
endmacro()
