# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Whether a static program links here. Where it cannot (no static C library:
# Fedora installs none by default, macOS has none), the configure names what
# is missing and please is linked dynamically.
# Sets RESULT to OFF where it cannot link, and static_link_trace to the
# linker's trace of the files it linked, from which packaging names the C
# runtime.
function(check_static_link result)
    try_compile(linked SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }\n"
        NO_CACHE LINK_OPTIONS -static LINKER:--trace OUTPUT_VARIABLE trace)
    set(static_link_trace "${trace}" PARENT_SCOPE)
    if(linked)
        return()
    endif()
    # A library not found at all, or one the linker found but could not use
    # (an empty or foreign libc.a), which dpkg may name the package of.
    if(trace MATCHES "cannot find -l([^ :\r\n]+)")
        set(missing "lib${CMAKE_MATCH_1}.a not found")
    else()
        set(missing "libc.a does not link")
        if(trace MATCHES "\n(/[^\n]*/libc\\.a)\r?\n")
            file(REAL_PATH "${CMAKE_MATCH_1}" library)
            if(DPKG_QUERY)
                execute_process(COMMAND ${DPKG_QUERY} --search "${library}"
                    OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            endif()
            set(missing "${library} does not link")
            if(owner MATCHES "^([^ :]+)[^ ]*: ")
                set(missing "${missing} (reinstall Debian's ${CMAKE_MATCH_1})")
            endif()
        endif()
    endif()
    message(STATUS "Linking please dynamically: no static C library, ${missing}")
    set(${result} OFF PARENT_SCOPE)
endfunction()
