# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# CPack runs this script twice for each package: on the files it has staged,
# then on the package it has made, before it copies it out.
# Staged folders take the builder's umask, which no CMake setting overrides:
# they are given the usual modes here. CPack adds an archive's files in the
# order the folder lists them, which differs between file systems, and takes
# owners from the builder (for the .deb's own members, modes too). GNU tar
# remakes a .tar.gz, and strip-nondeterminism a .zip or .deb, in name order,
# owned by root and, given SOURCE_DATE_EPOCH, with its time on every file.
if(NOT DEFINED CPACK_PACKAGE_FILES)  # staged, not yet packed
    file(CHMOD_RECURSE ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    return()
endif()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(strip_time --timestamp $ENV{SOURCE_DATE_EPOCH})
    set(tar_time --mtime=@$ENV{SOURCE_DATE_EPOCH})
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.(zip|deb)$" AND CPACK_STRIP_NONDETERMINISM)
        set(type --type zip)
        if(CMAKE_MATCH_1 STREQUAL "deb")  # an ar archive, whose normalizer is off by default
            set(type --type ar --normalizers=+ar)
        endif()
        execute_process(COMMAND ${CPACK_STRIP_NONDETERMINISM} ${type} ${strip_time} ${package}
            COMMAND_ERROR_IS_FATAL ANY)
    elseif(package MATCHES "\\.tar\\.gz$")
        # Made anew from the staged files, whose top folder CPack also adds.
        cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
        cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
        execute_process(
            COMMAND ${CPACK_TAR} --sort=name --format=gnu --owner=0 --group=0 --numeric-owner ${tar_time}
                -C ${staging} -c ${top}
            COMMAND ${CPACK_GZIP} -9n
            OUTPUT_FILE ${package}
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
