# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# A package's bytes, the same wherever it is made. CPack runs this script on
# the files it has staged, then on the package it has made. Staged folders
# take the builder's umask, and CPack takes members' order from the file
# system and their owners from the builder: the folders get the usual modes,
# then GNU tar makes a .tar.gz again, and strip-nondeterminism a .zip or
# .deb, in name order, owned by root, dated SOURCE_DATE_EPOCH where it is set.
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
