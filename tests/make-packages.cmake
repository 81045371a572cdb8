# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The package checks' fixture: makes the build's packages afresh, so that no
# check finds a package older than the program. CPack goes on past some
# errors (a strip tool that cannot read the program, say) and exits 0: what
# it writes on standard error fails the run.
#   cmake -D CPACK=cpack -D CONFIGURATION=Release -D PACKAGE=build/please-VERSION-PLATFORM
#         -P make-packages.cmake   (in the build folder, where CPack puts them)
cmake_minimum_required(VERSION 3.25)
file(GLOB made ${PACKAGE}.*)
if(made)  # CMake 3.25 refuses a REMOVE of nothing
    file(REMOVE ${made})
endif()
execute_process(COMMAND ${CPACK} --config CPackConfig.cmake -C ${CONFIGURATION}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR errors)
    message(FATAL_ERROR "CPack exited ${status}, and wrote on standard error:\n${errors}")
endif()
