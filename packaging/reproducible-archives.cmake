# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# A package's bytes, the same wherever it is made. CPack runs this script on
# the files it has staged, then on the package it has made. Staged folders
# take the builder's umask, and CPack takes members' order from the file
# system and their owners from the builder: the folders get the usual modes,
# then GNU tar makes a .tar.gz again, and strip-nondeterminism a .zip or
# .deb, in name order, owned by root, dated SOURCE_DATE_EPOCH where it is set.
# A .deb's Installed-Size, which CPack takes from the staged folder's size
# on disk, differs from one file system to another: dpkg-deb packs it again
# with the one dpkg-gencontrol counts from its files' sizes, as Debian's own
# builds do.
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
    if(package MATCHES "\\.deb$")
        set(tree ${CPACK_TEMPORARY_DIRECTORY}-repacked)
        file(REMOVE_RECURSE ${tree})
        execute_process(COMMAND ${CPACK_PLEASE_DPKG_DEB} --extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
        # The relations' substitutions, which only a distribution's build makes, left empty.
        execute_process(COMMAND ${CPACK_PLEASE_DPKG_GENCONTROL} -P${tree} -O -Vshlibs:Depends= -Vmisc:Depends=
            OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCH "\nInstalled-Size: [^\n]+" size "${control}")
        if(NOT size)
            message(FATAL_ERROR "dpkg-gencontrol wrote no Installed-Size:\n${control}")
        endif()
        execute_process(COMMAND ${CPACK_PLEASE_DPKG_DEB} --control ${package} ${tree}/DEBIAN COMMAND_ERROR_IS_FATAL ANY)
        file(READ ${tree}/DEBIAN/control control)
        string(REGEX REPLACE "\nInstalled-Size: [^\n]+" "${size}" control "${control}")
        file(WRITE ${tree}/DEBIAN/control "${control}")
        execute_process(COMMAND ${CPACK_PLEASE_DPKG_DEB} --root-owner-group -Zgzip --build ${tree} ${package}
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE ${tree})
    endif()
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
