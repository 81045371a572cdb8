# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Run by CPack on each package it has made, before it copies it out. CPack
# adds an archive's files in the order the folder lists them, which differs
# between file systems, and takes owners and some modes from the builder
# (the .deb's own members follow the umask). GNU tar remakes a .tar.gz, and
# strip-nondeterminism a .zip or .deb, in name order, owned by root, with
# modes that no umask changes and, given SOURCE_DATE_EPOCH, its times.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(strip_time --timestamp $ENV{SOURCE_DATE_EPOCH})
    # Also the top folder, which CPack makes at packaging time.
    set(tar_time --mtime=@$ENV{SOURCE_DATE_EPOCH} --clamp-mtime)
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.(zip|deb)$")
        find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
        set(type --type zip)
        if(CMAKE_MATCH_1 STREQUAL "deb")  # an ar archive, whose normalizer is off by default
            set(type --type ar --normalizers=+ar)
        endif()
        execute_process(COMMAND ${STRIP_NONDETERMINISM} ${type} ${strip_time} ${package}
            COMMAND_ERROR_IS_FATAL ANY)
    elseif(package MATCHES "\\.tar\\.gz$")
        find_program(TAR tar REQUIRED)
        set(unpacked ${package}.unpacked)
        file(REMOVE_RECURSE ${unpacked})
        file(MAKE_DIRECTORY ${unpacked})
        execute_process(COMMAND ${TAR} -xzf ${package} -C ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB top RELATIVE ${unpacked} ${unpacked}/*)
        execute_process(
            COMMAND ${TAR} --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                --mode=a+rX,go-w ${tar_time} -C ${unpacked} -c ${top}
            COMMAND gzip -9n
            OUTPUT_FILE ${package}
            COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE ${unpacked})
    endif()
endforeach()
