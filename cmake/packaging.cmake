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

# What packages made here will lack: a strict build stops, others say so as
# loudly as MODE (a message() mode) asks.
function(packaging_shortfall mode)
    if(PLEASE_STRICT)
        message(FATAL_ERROR ${ARGN})
    endif()
    message(${mode} ${ARGN})
endfunction()

# A static program carries its C runtime, whose license travels with it. The
# linker names the runtime's start-up file, and dpkg the package it came from
# and that package's source (and, for a cross package, the sources it was
# built from). The package's copyright file, with the license texts it refers
# to, becomes the notice; its start, without those texts (Debian has them),
# the .deb's. Sets runtime_source and debian_runtime_notice.
function(c_runtime_notice notice)
    file(REMOVE ${notice})
    try_compile(linked SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }\n"
        LINK_OPTIONS -static LINKER:--trace OUTPUT_VARIABLE trace)
    if(linked AND trace MATCHES "\n(/[^\n]*/[Sr]?crt[12]\\.o)\r?\n")
        file(REAL_PATH "${CMAKE_MATCH_1}" startup)
        execute_process(COMMAND dpkg-query --search "${startup}"
            OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    # The package as dpkg names it, with its architecture where it has several.
    if(NOT owner MATCHES "^([^ ]+): ")
        packaging_shortfall(WARNING "No Debian package provides the C runtime linked into please: "
            "its packages will carry no notice for it.")
        return()
    endif()
    set(package ${CMAKE_MATCH_1})
    string(REGEX REPLACE ":.*" "" name ${package})
    execute_process(COMMAND dpkg-query --show
            "--showformat=\${source:Package}\n\${source:Version}\n\${Built-Using}" ${package}
        OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" fields "${fields}")
    list(GET fields 0 source)
    list(GET fields 1 version)
    list(GET fields 2 built_using)
    set(text "please is linked statically with a C runtime from Debian:
  binary package: ${package}
  source package: ${source} (= ${version})\n")
    string(REPLACE "+" "%2B" url_version ${version})
    string(REPLACE ":" "%3A" url_version ${url_version})
    if(built_using)
        string(APPEND text "  built using: ${built_using}\n")
    endif()
    file(READ /usr/share/doc/${name}/copyright copyright)
    string(APPEND text "\
Debian keeps every version of every source package named above at
https://snapshot.debian.org/package/NAME/VERSION/, this one at
https://snapshot.debian.org/package/${source}/${url_version}/.
The copyright file of ${name} follows.

${copyright}")
    set(debian_runtime_notice "${text}" PARENT_SCOPE)
    set(runtime_source ${source} PARENT_SCOPE)

    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]+" licenses "${copyright}")
    list(REMOVE_DUPLICATES licenses)
    foreach(license IN LISTS licenses)
        file(READ ${license} license_text)
        string(APPEND text "\n----\n${license}, to which the copyright file refers:\n\n${license_text}")
    endforeach()
    file(WRITE ${notice} "${text}")
    # Made anew when dpkg installs another version of the runtime.
    if(EXISTS /var/lib/dpkg/info/${package}.list)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/info/${package}.list)
    endif()
endfunction()

install(TARGETS please COMPONENT program)
set(archive_components program notices)
if(PLEASE_STATIC AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(runtime_notice ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES)
    c_runtime_notice(${runtime_notice})
endif()

# Names: please-VERSION-OS-ARCH, one word for each processor (and Debian's
# own in the .deb). Those are the names of the release set, which is built
# with the toolchain files; a build with the host's own compiler is never
# released, and its name says what sets it apart: dynamic linking, or the C
# library linked in.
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
set(platform ${CMAKE_SYSTEM_NAME}-${architecture})
if(NOT CMAKE_TOOLCHAIN_FILE)
    if(NOT PLEASE_STATIC)
        string(APPEND platform -dynamic)
    elseif(runtime_source)
        string(APPEND platform -${runtime_source})
    else()
        string(APPEND platform -static)
    endif()
endif()
string(TOLOWER "please-${PROJECT_VERSION}-${platform}" CPACK_PACKAGE_FILE_NAME)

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
# this script, which CPack runs before and after it packs, sets them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/reproducible-archives.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CPACK_PRE_BUILD_SCRIPTS})
find_program(CPACK_STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT CPACK_STRIP_NONDETERMINISM)
    packaging_shortfall(STATUS "strip-nondeterminism not found: a .deb or .zip made here "
        "will differ from one made elsewhere (install Debian's strip-nondeterminism)")
endif()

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
    if(debian_runtime_notice)
        # A field's further lines start with a space, and an empty one is " .".
        string(STRIP "${debian_runtime_notice}" notice)
        string(REGEX REPLACE "[ \t]+\n" "\n" notice "${notice}")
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
            ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT} ${debian_dir}/changelog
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

# The source package is exactly what git tracks at the commit checked out,
# with the usual modes; a change to a tracked file not yet committed stops it,
# since it would not be in it (a file only touched is no change: git looks
# again at what its index holds first).
find_package(Git)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_package please-${PROJECT_VERSION})
    add_custom_target(dist
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} update-index -q --refresh
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} diff-index --quiet HEAD --
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} -c tar.umask=022
            archive --prefix=${source_package}/ --output=${PROJECT_BINARY_DIR}/${source_package}.tar.gz HEAD
        COMMENT "Making ${source_package}.tar.gz from HEAD (uncommitted changes to tracked files stop it)"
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
