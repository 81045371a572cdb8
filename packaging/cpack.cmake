# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# What goes into which package. Every package holds the program. The archives
# (.tar.gz on Linux, .zip on Windows) add the license, the README, the
# changelog and the notice of the C runtime linked into the program, and the
# .tar.gz the manual page; the .deb holds Debian's own forms instead. Plain
# `cmake --install` installs what the archives hold, but on Linux not the
# license and the notice: a distribution ships those in a form of its own
# (Debian's copyright file, for one).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME please)
# The contact, the description and Debian's fields, as Debian's control file
# has them, which the distribution build uses as it is (.ci/debian-build).
# Among them Conflicts: Debian's pleaser installs another /usr/bin/please, and
# dpkg and apt refuse ours up front instead of failing half-way through.
file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/control control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/control)
foreach(field IN ITEMS Maintainer Section Priority Conflicts Description)
    # A field's further lines start with a space.
    if(NOT control MATCHES "\n${field}: ([^\n]*(\n [^\n]*)*)")
        message(FATAL_ERROR "packaging/debian/control has no ${field} field")
    endif()
    set(debian_${field} "${CMAKE_MATCH_1}")
endforeach()
set(CPACK_PACKAGE_CONTACT ${debian_Maintainer})
# The synopsis, then the lines of the long description.
string(REPLACE "\n " "\n" description "${debian_Description}")
string(FIND "${description}" "\n" synopsis_end)
string(SUBSTRING "${description}" 0 ${synopsis_end} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR synopsis_end "${synopsis_end} + 1")
string(SUBSTRING "${description}" ${synopsis_end} -1 CPACK_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)

# Packages are named please-VERSION-PLATFORM; a toolchain preset names its
# platform.
set(PLEASE_PACKAGE_PLATFORM "" CACHE STRING
    "The OS-ARCH part of the packages' names (CPack's own where empty)")
if(PLEASE_PACKAGE_PLATFORM)
    set(CPACK_SYSTEM_NAME ${PLEASE_PACKAGE_PLATFORM})
endif()

if(link_static AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(${CMAKE_CURRENT_LIST_DIR}/runtime-notice.cmake)
    set(runtime_notice ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES)
    c_runtime_notice(${runtime_notice})
endif()

set(archive_components program notes licenses)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # A .zip is unpacked and its folder put on PATH: the program sits at its
    # top, beside notes that open with a double-click and show line by line
    # in any Notepad.
    set(program_destination .)
    set(notes_destination .)
else()
    set(CPACK_GENERATOR TGZ)
    # A .tar.gz is made again by GNU tar and gzip.
    set(CPACK_TAR ${TAR})
    set(CPACK_GZIP ${GZIP})
    set(program_destination ${CMAKE_INSTALL_BINDIR})
    set(notes_destination ${CMAKE_INSTALL_DOCDIR})
    install(FILES man/please.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
    list(APPEND archive_components manual)
endif()
install(TARGETS please RUNTIME DESTINATION ${program_destination} COMPONENT program)

set(notes README.md=${PROJECT_SOURCE_DIR}/README.md CHANGELOG.md=${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(licenses LICENSE=${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
if(EXISTS "${runtime_notice}")
    list(APPEND licenses THIRD-PARTY-NOTICES=${runtime_notice})
endif()
# On Linux only CPack, which installs components by name, installs the
# licenses; on Windows a plain install is laid out as the .zip.
if(NOT WIN32)
    set(exclude_licenses EXCLUDE_FROM_ALL)
endif()
foreach(component IN ITEMS notes licenses)
    foreach(note IN LISTS ${component})
        string(REGEX MATCH "^([^=]+)=(.+)$" note "${note}")
        set(name ${CMAKE_MATCH_1})
        set(source ${CMAKE_MATCH_2})
        if(WIN32)
            cmake_path(REPLACE_EXTENSION name .txt)
            file(READ ${source} text)
            string(REPLACE "\n" "\r\n" text "${text}")
            file(WRITE ${PROJECT_BINARY_DIR}/notes/${name} "${text}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
            set(source ${PROJECT_BINARY_DIR}/notes/${name})
        endif()
        install(FILES ${source} DESTINATION ${notes_destination} RENAME ${name}
            COMPONENT ${component} ${exclude_${component}})
    endforeach()
endforeach()

# Folder modes, file order and owners in a package are the builder's unless
# this script, which CPack runs before and after it packs, sets them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/reproducible-archives.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CPACK_PRE_BUILD_SCRIPTS})
# CPack hands its scripts only CPACK_ variables. Without
# strip-nondeterminism, a .deb or .zip made here differs from one made
# elsewhere: the package checks say so, not every configure.
set(CPACK_STRIP_NONDETERMINISM ${STRIP_NONDETERMINISM})

# A package is made of the install components it names, in one tree.
function(package_components variable)
    foreach(component IN LISTS ARGN)
        list(APPEND projects ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ${component} /)
    endforeach()
    set(${variable} "${projects}" PARENT_SCOPE)
endfunction()
package_components(CPACK_INSTALL_CMAKE_PROJECTS ${archive_components})

# Every package checks CHANGELOG.md with the script that writes the .deb's
# changelog (per-package.cmake): one reading of which release is the newest.
set(CPACK_PLEASE_PYTHON ${Python3_EXECUTABLE})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_PACKAGE_SECTION ${debian_Section})
    set(CPACK_DEBIAN_PACKAGE_PRIORITY ${debian_Priority})
    set(CPACK_DEBIAN_PACKAGE_CONFLICTS ${debian_Conflicts})
    # Debian's word for the processor the compiler builds for, not the host's,
    # where the toolchain file does not say it. Without it, CPack would write
    # the builder's own: the .deb stops instead.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
        OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(DPKG_ARCHITECTURE AND NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        execute_process(COMMAND ${DPKG_ARCHITECTURE} --host-type ${target} --query DEB_HOST_ARCH
            OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        set(CPACK_PLEASE_DEB_UNMADE "A .deb needs Debian's name for ${target}, which \
dpkg-architecture gives: install Debian's dpkg-dev and configure ${PROJECT_BINARY_DIR} again")
        message(STATUS "dpkg-architecture (Debian's dpkg-dev) is missing or gives no name for \
${target}: no .deb can be made, and the package tests fail")
    endif()
    # The static builds need no shared library; a dynamic one asks dpkg.
    if(NOT link_static)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
    include(${CMAKE_CURRENT_LIST_DIR}/debian/documents.cmake)
    # The .deb is packed again by dpkg-deb with the Installed-Size that
    # dpkg-gencontrol counts, which reads the control file and the .deb's
    # changelog (reproducible-archives.cmake says why).
    if(NOT DPKG_GENCONTROL OR NOT DPKG_DEB)
        set(CPACK_PLEASE_DEB_UNMADE "A .deb's Installed-Size is counted by dpkg-gencontrol, and the .deb \
packed with it by dpkg-deb: install Debian's dpkg-dev and configure ${PROJECT_BINARY_DIR} again")
        message(STATUS "dpkg-gencontrol (Debian's dpkg-dev) or dpkg-deb (dpkg) is missing: no .deb can be \
made, and the package tests fail")
    endif()
    set(CPACK_PLEASE_DPKG_GENCONTROL ${DPKG_GENCONTROL} -c${CMAKE_CURRENT_LIST_DIR}/debian/control
        -l${debian_dir}/changelog)
    set(CPACK_PLEASE_DPKG_DEB ${DPKG_DEB})
    package_components(CPACK_PLEASE_DEB_PROJECTS program debian)
endif()

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/per-package.cmake)

# CPack leaves CPACK_GENERATOR naming the source package's generators.
set(package_generators ${CPACK_GENERATOR})
include(CPack)
