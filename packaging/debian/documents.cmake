# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The .deb's documents, in Debian's own forms: the copyright in its
# machine-readable format, with the license's text from LICENSES/ and the C
# runtime's notice as a comment of its header; the changelog and gzipped
# documents, which make-documents.cmake writes when a .deb is made. The
# distribution build (.ci/debian/rules) ships the copyright file written here.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)

# A field's further lines start with a space, and an empty one is " .".
function(debian_field_lines variable text)
    string(STRIP "${text}" text)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    foreach(pass 1 2)  # a run of empty lines takes two
        string(REPLACE "\n \n" "\n .\n" text "${text}")
    endforeach()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

if(debian_runtime_notice)
    debian_field_lines(notice "${debian_runtime_notice}")
    set(debian_runtime_comment "\nComment: ${notice}")
endif()
# The holder and the license's words, from its first sentence on.
set(license ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
file(READ ${license} license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(Permission .*)")
    message(FATAL_ERROR "${license} has no \"Copyright (c)\" line followed by \"Permission ...\"")
endif()
set(debian_copyright "${CMAKE_MATCH_1}")
debian_field_lines(debian_license "${CMAKE_MATCH_2}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${debian_dir}/copyright @ONLY)

install(CODE "execute_process(COMMAND [[${CMAKE_COMMAND}]] -D [[PYTHON=${Python3_EXECUTABLE}]] -D [[GZIP=${GZIP}]]
    -D [[SOURCE=${PROJECT_SOURCE_DIR}]] -D [[VERSION=${PROJECT_VERSION}]] -D [[CONTACT=${CPACK_PACKAGE_CONTACT}]]
    -D [[OUTPUT=${debian_dir}]] -P [[${CMAKE_CURRENT_LIST_DIR}/make-documents.cmake]] COMMAND_ERROR_IS_FATAL ANY)"
    COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/please.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz ${debian_dir}/README.md.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
if(link_static)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME please
        COMPONENT debian EXCLUDE_FROM_ALL)
endif()
