# SPDX-License-Identifier: MIT
# What goes into which package. Every package holds the program; the archives
# (.tar.gz on Linux, .zip on Windows) add the license and README, and the
# .tar.gz the manual page; the .deb holds Debian's own forms instead. Plain
# `cmake --install` installs what the archives hold.
# Timestamps in packages come from SOURCE_DATE_EPOCH when it is set, so that
# two builds of one commit give the same bytes.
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

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" platform)
set(CPACK_SYSTEM_NAME ${platform})

# A package is made of the install components it names, in one tree.
function(package_components variable)
    foreach(component IN LISTS ARGN)
        list(APPEND projects ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ${component} /)
    endforeach()
    set(${variable} "${projects}" PARENT_SCOPE)
endfunction()

install(TARGETS please COMPONENT program)
set(archive_components program notices)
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
install(FILES LICENSE README.md DESTINATION ${notices_destination} COMPONENT notices)
package_components(CPACK_INSTALL_CMAKE_PROJECTS ${archive_components})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Debian's names for the processors we build for.
    set(debian_architectures x86_64=amd64 aarch64=arm64 riscv64=riscv64)
    foreach(pair IN LISTS debian_architectures)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 processor)
        if(CMAKE_SYSTEM_PROCESSOR STREQUAL processor)
            list(GET pair 1 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        endif()
    endforeach()
    # The static builds need no shared library; a dynamic one asks dpkg.
    if(NOT PLEASE_STATIC)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()

    # Debian wants its documents in its own forms: the copyright in its
    # machine-readable format (so no second license file), the changelog and
    # manual page compressed. gzip -n leaves name and time out of the header.
    include(packaging/debian/changelog.cmake)
    set(debian_dir ${PROJECT_BINARY_DIR}/debian)
    debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian_dir}/changelog "${CPACK_PACKAGE_CONTACT}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md)
    find_program(GZIP gzip REQUIRED)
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
    install(FILES packaging/debian/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    if(PLEASE_STATIC)
        install(FILES packaging/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME please
            COMPONENT debian EXCLUDE_FROM_ALL)
    endif()
    package_components(deb_projects program debian)
endif()


# The source package is what git tracks. CPack copies the whole source tree,
# so git's own files, what editors and Python leave behind, the build trees
# (this one included) and whatever else git does not track when the package
# is made are left out by regular expressions on their paths.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(build_trees ${PROJECT_SOURCE_DIR}/build/)
# An in-source build has no tree of its own to leave out.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    list(APPEND build_trees ${PROJECT_BINARY_DIR}/)
endif()

# CPack reads this file when it makes each package, not at configure time.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPerPackage.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_INSTALL_CMAKE_PROJECTS "@deb_projects@")
endif()
if(CPACK_INSTALLED_DIRECTORIES)  # the source package
    set(CPACK_IGNORE_FILES "/\\.git$" "/\\.git/" "/__pycache__/" "~$" "\\.swp$" "/\\.#" "/#")
    set(left_out "@build_trees@")
    execute_process(COMMAND git ls-files --others --directory
        WORKING_DIRECTORY "@PROJECT_SOURCE_DIR@"
        OUTPUT_VARIABLE untracked OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE "\n" ";" untracked "${untracked}")
    list(TRANSFORM untracked PREPEND "@PROJECT_SOURCE_DIR@/")
    foreach(path IN LISTS left_out untracked)
        string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" pattern "${path}")
        if(NOT path MATCHES "/$")  # a file, not a folder
            string(APPEND pattern "$")
        endif()
        list(APPEND CPACK_IGNORE_FILES "^${pattern}")
    endforeach()
endif()
]] @ONLY)

include(CPack)
