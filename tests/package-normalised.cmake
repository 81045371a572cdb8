# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Whether the build's .deb and .zip packages are as strip-nondeterminism
# leaves them: the tool itself, run on a copy of each, changes nothing. Run
# here, not through packaging/reproducible-archives.cmake, whose work this
# checks; its options are that script's, copied on purpose.
#   cmake -D STRIP_NONDETERMINISM=strip-nondeterminism
#         -D PACKAGE=build/please-VERSION-PLATFORM -P package-normalised.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB packages ${PACKAGE}.deb ${PACKAGE}.zip)
if(NOT packages)
    message(FATAL_ERROR "no ${PACKAGE}.deb or .zip to check")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(timestamp --timestamp $ENV{SOURCE_DATE_EPOCH})
endif()
set(copies ${CMAKE_CURRENT_BINARY_DIR}/normalised)
file(REMOVE_RECURSE ${copies})
file(MAKE_DIRECTORY ${copies})
foreach(package IN LISTS packages)
    cmake_path(GET package FILENAME name)
    set(copy ${copies}/${name})
    file(COPY_FILE ${package} ${copy})
    set(type --type zip)
    if(name MATCHES "\\.deb$")  # an ar archive, whose normalizer is off by default
        set(type --type ar --normalizers=+ar)
    endif()
    execute_process(COMMAND ${STRIP_NONDETERMINISM} ${type} ${timestamp} ${copy} COMMAND_ERROR_IS_FATAL ANY)
    file(SHA256 ${package} made)
    file(SHA256 ${copy} normalised)
    if(NOT made STREQUAL normalised)
        message(SEND_ERROR "${name} is not normalised: strip-nondeterminism changes it")
    endif()
endforeach()
file(REMOVE_RECURSE ${copies})
