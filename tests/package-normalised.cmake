# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Whether the build's .deb and .zip packages are as strip-nondeterminism
# leaves them: normalised again, as CPack's script normalises them, a copy of
# each comes out the same, byte for byte.
#   cmake -D CPACK_STRIP_NONDETERMINISM=strip-nondeterminism
#         -D PACKAGE=build/please-VERSION-PLATFORM -P package-normalised.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB packages ${PACKAGE}.deb ${PACKAGE}.zip)
if(NOT packages)
    message(FATAL_ERROR "no ${PACKAGE}.deb or .zip to check")
endif()
set(copies ${CMAKE_CURRENT_BINARY_DIR}/normalised)
file(REMOVE_RECURSE ${copies})
file(MAKE_DIRECTORY ${copies})
foreach(package IN LISTS packages)
    cmake_path(GET package FILENAME name)
    file(COPY_FILE ${package} ${copies}/${name})
    list(APPEND CPACK_PACKAGE_FILES ${copies}/${name})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/reproducible-archives.cmake)
foreach(package IN LISTS packages)
    cmake_path(GET package FILENAME name)
    file(SHA256 ${package} made)
    file(SHA256 ${copies}/${name} normalised)
    if(NOT made STREQUAL normalised)
        message(SEND_ERROR "${name} is not normalised: strip-nondeterminism changes it")
    endif()
endforeach()
file(REMOVE_RECURSE ${copies})
