# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Finds the program that runs this toolchain's programs for the tests, as
# CMAKE_CROSSCOMPILING_EMULATOR. Where it is missing, missing_emulator says
# what to install, and CMakeLists.txt stops the configure with it. A qemu
# emulator goes by two names: qemu-ARCH, as qemu-user installs it, and
# qemu-ARCH-static, as Debian 12's qemu-user-static does.
# Usage: find_emulator(NAME DEBIAN_PACKAGE [find_program options...])
function(find_emulator name package)
    set(names ${name})
    if(name MATCHES "^qemu-")
        list(APPEND names ${name}-static)
    endif()
    find_program(CMAKE_CROSSCOMPILING_EMULATOR NAMES ${names} ${ARGN})
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        list(JOIN names " or " names)
        set(missing_emulator "${names} not found: install Debian's ${package}" PARENT_SCOPE)
    endif()
endfunction()
