# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# How the project finds a tool, in a toolchain file or cmake/tools.cmake:
# afresh at every configure, so that nothing a failed configure left in the
# cache (the host's strip, say) stands in for it, and with the Debian package
# that installs it, in VARIABLE_PACKAGE. A missing REQUIRED tool stops the
# configure naming that package: at once for a compiler, which project()
# cannot go on without; the others together from CMakeLists.txt, where CMake
# adds no error of its own. A package that older Debian releases lack says
# from which one on it is there (SINCE_DEBIAN). qemu goes by qemu-ARCH
# (qemu-user) and qemu-ARCH-static (Debian 12's qemu-user-static).
# Usage: find_tool(VARIABLE NAME DEBIAN_PACKAGE [REQUIRED] [SINCE_DEBIAN RELEASE]
#                  [find_program options...])
function(find_tool variable name package)
    cmake_parse_arguments(PARSE_ARGV 3 tool "REQUIRED" "SINCE_DEBIAN" "")
    if(tool_SINCE_DEBIAN)
        string(APPEND package ", from Debian ${tool_SINCE_DEBIAN} on")
    endif()
    set(names ${name})
    if(name MATCHES "^qemu-")
        list(APPEND names ${name}-static)
    endif()
    find_program(found NAMES ${names} ${tool_UNPARSED_ARGUMENTS} NO_CACHE)
    set(${variable} ${found} PARENT_SCOPE)
    set(${variable}_PACKAGE ${package} PARENT_SCOPE)
    if(found OR NOT tool_REQUIRED)
        return()
    endif()
    list(JOIN names " or " names)
    set(missing "${names} not found: install Debian's ${package}")
    if(variable MATCHES "^CMAKE_.+_COMPILER$")
        # CMake looks for the generator's build tool after the toolchain
        # file, and once stopped, finds none and says so too: a second,
        # misleading error. Found here as CMake finds it.
        if(CMAKE_GENERATOR MATCHES "^Ninja")
            include(CMakeNinjaFindMake)
        elseif(CMAKE_GENERATOR STREQUAL "Unix Makefiles")
            include(CMakeUnixFindMake)
        endif()
        message(FATAL_ERROR "${missing}")
    endif()
    # CMake reads a toolchain file more than once.
    list(APPEND missing_tools "${missing}")
    list(REMOVE_DUPLICATES missing_tools)
    set(missing_tools "${missing_tools}" PARENT_SCOPE)
endfunction()
