# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The .deb's documents, in Debian's own forms: the copyright in its
# machine-readable format (so no second license file), with the C runtime's
# notice as a comment of its header; the changelog, written from
# CHANGELOG.md, the README and the manual page gzipped (-n: no name or time
# in the header). They are made when a .deb is made, by the install component
# that only CPack installs, so that a plain build needs no Python and no
# changelog entry for its version.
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
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${debian_dir}/copyright @ONLY)

set(make_documents ${debian_dir}/make-documents.cmake)
file(CONFIGURE OUTPUT ${make_documents} CONTENT [[
execute_process(COMMAND "@Python3_EXECUTABLE@" "@changelog_script@" "@PROJECT_SOURCE_DIR@/CHANGELOG.md"
        "@PROJECT_VERSION@" "@CPACK_PACKAGE_CONTACT@" "@debian_dir@/changelog"
    COMMAND_ERROR_IS_FATAL ANY)
foreach(document IN ITEMS "@debian_dir@/changelog" "@PROJECT_SOURCE_DIR@/man/please.1"
        "@PROJECT_SOURCE_DIR@/README.md")
    cmake_path(GET document FILENAME name)
    execute_process(COMMAND "@GZIP@" -9n --stdout "${document}" OUTPUT_FILE "@debian_dir@/${name}.gz"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]] @ONLY)

install(SCRIPT ${make_documents} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/please.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz ${debian_dir}/README.md.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
if(link_static)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME please
        COMPONENT debian EXCLUDE_FROM_ALL)
endif()
