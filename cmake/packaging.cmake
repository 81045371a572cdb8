# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# What goes into which package. Every package holds the program; the archives
# (.tar.gz on Linux, .zip on Windows) add the license, the README and the
# notices of the C runtime linked into the program, and the .tar.gz the
# manual page; the .deb holds Debian's own forms instead. Plain
# `cmake --install` installs what the archives hold.
# Every package is named please-VERSION-OS-ARCH; timestamps in packages come
# from SOURCE_DATE_EPOCH when it is set, so that two builds of one commit give
# the same bytes.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME please)
set(CPACK_PACKAGE_VENDOR "The please developers")
set(CPACK_PACKAGE_CONTACT "The please developers <please@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print hello, world")
# Each line becomes a line of the .deb's description, which lintian wants
# no wider than 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[
please writes the greeting hello, world to its standard output and exits 0.
When the greeting cannot be written (standard output closed or read-only, a
full disk), it exits 1 and says why on standard error.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

# One word for each processor in every name, and Debian's for the .deb.
set(architectures x86_64=x64=amd64 AMD64=x64=amd64 x86=x86=i386 aarch64=arm64=arm64
    riscv64=riscv64=riscv64)
set(architecture ${CMAKE_SYSTEM_PROCESSOR})
foreach(entry IN LISTS architectures)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 processor)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL processor)
        list(GET entry 1 architecture)
        list(GET entry 2 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    endif()
endforeach()
string(TOLOWER "please-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${architecture}" CPACK_PACKAGE_FILE_NAME)

# A static program carries its C runtime, whose license travels with it. The
# linker names the runtime's start-up file, and dpkg the package it came
# from, whose copyright file becomes the notice.
function(c_runtime_notice notice)
    file(REMOVE ${notice})
    try_compile(linked SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }\n"
        LINK_OPTIONS -static LINKER:--trace OUTPUT_VARIABLE trace)
    if(linked AND trace MATCHES "\n(/[^\n]*/[Sr]?crt[12]\\.o)\r?\n")
        file(REAL_PATH "${CMAKE_MATCH_1}" startup)
        execute_process(COMMAND dpkg-query --search "${startup}"
            OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT owner MATCHES "^([^:]+)[^ ]*: ")
        message(WARNING "No Debian package provides the C runtime linked into please: "
            "its packages will carry no notice for it.")
        return()
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package};\${source:Version}" ${package}
        OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    list(GET source 0 source_package)
    list(GET source 1 source_version)
    file(READ /usr/share/doc/${package}/copyright copyright)
    file(WRITE ${notice} "\
please is linked statically with a C runtime from Debian:
  binary package: ${package}
  source package: ${source_package} (= ${source_version}), fetched by `apt-get source ${source_package}=${source_version}`
The copyright file of ${package} follows.

${copyright}")
endfunction()

install(TARGETS please COMPONENT program)
set(archive_components program notices)
if(PLEASE_STATIC AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(runtime_notice ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES)
    c_runtime_notice(${runtime_notice})
endif()
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # A .zip is unpacked and used where it lands: its notes sit at its top.
    set(notices_destination .)
else()
    set(CPACK_GENERATOR TGZ)
    set(notices_destination ${CMAKE_INSTALL_DOCDIR})
    install(FILES man/please.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
    list(APPEND archive_components manual)
endif()
install(FILES LICENSES/MIT.txt DESTINATION ${notices_destination} RENAME LICENSE COMPONENT notices)
install(FILES README.md DESTINATION ${notices_destination} COMPONENT notices)
if(EXISTS "${runtime_notice}")
    install(FILES ${runtime_notice} DESTINATION ${notices_destination} COMPONENT notices)
endif()
# Folder modes, file order and owners in a package are the builder's unless
# this script, run before and after CPack packages, sets them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/reproducible-archives.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CPACK_PRE_BUILD_SCRIPTS})

# A package is made of the install components it names, in one tree.
function(package_components variable)
    foreach(component IN LISTS ARGN)
        list(APPEND projects ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ${component} /)
    endforeach()
    set(${variable} "${projects}" PARENT_SCOPE)
endfunction()
package_components(CPACK_INSTALL_CMAKE_PROJECTS ${archive_components})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}.deb)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Debian's pleaser installs another program at /usr/bin/please: dpkg and
    # apt refuse ours up front instead of failing half-way through unpacking.
    set(CPACK_DEBIAN_PACKAGE_CONFLICTS pleaser)
    # The static builds need no shared library; a dynamic one asks dpkg.
    if(NOT PLEASE_STATIC)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()

    # Debian wants its documents in its own forms: the copyright in its
    # machine-readable format (so no second license file), with the runtime's
    # notice as a comment of the header; the changelog and manual page
    # compressed. gzip -n leaves name and time out of the header.
    set(debian_dir ${PROJECT_BINARY_DIR}/debian)
    if(EXISTS "${runtime_notice}")
        # A field's further lines start with a space; an empty one is " .".
        file(READ ${runtime_notice} notice)
        string(STRIP "${notice}" notice)
        string(REPLACE "\n" "\n " notice "${notice}")
        foreach(pass 1 2)  # a run of empty lines takes two
            string(REPLACE "\n \n" "\n .\n" notice "${notice}")
        endforeach()
        set(debian_runtime_comment "\nComment: ${notice}")
    endif()
    configure_file(packaging/debian/copyright.in ${debian_dir}/copyright @ONLY)

    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    find_program(GZIP gzip REQUIRED)
    set(changelog_script ${PROJECT_SOURCE_DIR}/packaging/debian/changelog.py)
    add_custom_command(OUTPUT ${debian_dir}/changelog
        COMMAND ${Python3_EXECUTABLE} ${changelog_script} ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT} > ${debian_dir}/changelog
        DEPENDS ${changelog_script} CHANGELOG.md
        VERBATIM)
    foreach(document IN ITEMS ${debian_dir}/changelog ${PROJECT_SOURCE_DIR}/man/please.1)
        cmake_path(GET document FILENAME name)
        add_custom_command(OUTPUT ${debian_dir}/${name}.gz
            COMMAND ${GZIP} -9n --stdout ${document} > ${debian_dir}/${name}.gz
            DEPENDS ${document}
            VERBATIM)
        list(APPEND debian_compressed ${debian_dir}/${name}.gz)
    endforeach()
    add_custom_target(debian_documents ALL DEPENDS ${debian_compressed})

    install(FILES ${debian_dir}/please.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    if(PLEASE_STATIC)
        install(FILES packaging/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME please
            COMPONENT debian EXCLUDE_FROM_ALL)
    endif()
    package_components(deb_projects program debian)
endif()

# The source package is exactly what git tracks at the commit checked out.
find_package(Git)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_package please-${PROJECT_VERSION})
    add_custom_target(dist
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --prefix=${source_package}/
            --output=${PROJECT_BINARY_DIR}/${source_package}.tar.gz HEAD
        COMMENT "Making ${source_package}.tar.gz from git's HEAD"
        VERBATIM)
endif()

# CPack reads this file when it makes each package, not at configure time.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPerPackage.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_INSTALL_CMAKE_PROJECTS "@deb_projects@")
endif()
if(CPACK_INSTALLED_DIRECTORIES)  # CPack's own source package
    message(FATAL_ERROR "The source package is made by git: cmake --build --preset default --target dist")
endif()
]] @ONLY)

include(CPack)
