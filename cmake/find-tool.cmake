# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Finds a tool that a toolchain file names (its compiler, strip tool,
# emulator), afresh at every configure: nothing a failed configure left in
# the cache (the host's strip, say) can stand in for it. Where one is
# missing, the configure stops naming the Debian package to install: at once
# for the compiler, which project() cannot go on without; otherwise from
# CMakeLists.txt (missing_tools), where CMake adds no error of its own. A
# qemu emulator goes by two names: qemu-ARCH, as qemu-user installs it, and
# qemu-ARCH-static, as Debian 12's qemu-user-static does.
# Usage: find_tool(VARIABLE NAME DEBIAN_PACKAGE [find_program options...])
function(find_tool variable name package)
    set(names ${name})
    if(name MATCHES "^qemu-")
        list(APPEND names ${name}-static)
    endif()
    find_program(tool NAMES ${names} ${ARGN} NO_CACHE)
    if(tool)
        set(${variable} ${tool} PARENT_SCOPE)
        return()
    endif()
    list(JOIN names " or " names)
    set(missing "${names} not found: install Debian's ${package}")
    if(variable MATCHES "^CMAKE_.+_COMPILER$")
        message(FATAL_ERROR "${missing}")
    endif()
    # CMake reads a toolchain file more than once.
    list(APPEND missing_tools "${missing}")
    list(REMOVE_DUPLICATES missing_tools)
    set(missing_tools "${missing_tools}" PARENT_SCOPE)
endfunction()
