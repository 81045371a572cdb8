# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Makes the tests' Wine prefix (WINEPREFIX) and leaves its server and
# services running until the cleanup fixture ends them. Wine hands its
# standard error to every process it starts, and they keep it as long as they
# live: started by the first case, they would hold its output open until the
# last. Started here, they hold a log file beside the prefix. WINE32, Wine's
# 32-bit loader, is an i386 program, which some kernels cannot run.
#   cmake -D WINESERVER=... -D WINE64=... [-D WINE32=...] -P wine_prefix.cmake
cmake_minimum_required(VERSION 3.25)
if(WINE32)
    execute_process(COMMAND ${WINE32} --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        cmake_path(SET binfmt NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../.ci/binfmt-i386")
        message(FATAL_ERROR "Wine's 32-bit loader, ${WINE32}, does not start (${status}): where the "
            "kernel runs no i386 programs, register qemu-i386 for them: sudo ${binfmt}")
    endif()
endif()
set(prefix $ENV{WINEPREFIX})
set(log ${prefix}.log)
# The server runs in the prefix's folder.
file(MAKE_DIRECTORY ${prefix})
# A server left by an interrupted run holds whatever its first run gave it.
execute_process(COMMAND ${WINESERVER} --kill OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${WINESERVER} --persistent
    INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE status)
if(status EQUAL 0)
    # Booted by Wine's 64-bit loader, faster than the emulated 32-bit one.
    execute_process(COMMAND ${WINE64} wineboot --init
        INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
    file(READ ${log} output)
    message(FATAL_ERROR "${output}Wine's server or wineboot failed (${status}): its output above, in ${log}")
endif()
