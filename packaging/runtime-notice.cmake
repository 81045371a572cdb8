# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# A static program carries its C runtime, whose license travels with it:
# NOTICE gets the runtime package's copyright file and the license texts it
# refers to; debian_runtime_notice, for the .deb's copyright file, the same
# without those texts, which Debian has. The linker's trace names the
# runtime's start-up file, and dpkg its package and source. The .deb names
# that source only there: CPack 3.25 writes no Built-Using field.

function(c_runtime_notice notice)
    file(REMOVE ${notice})
    if(DPKG_QUERY AND static_link_trace MATCHES "\n(/[^\n]*/[Sr]?crt[12]\\.o)\r?\n")
        file(REAL_PATH "${CMAKE_MATCH_1}" startup)
        execute_process(COMMAND ${DPKG_QUERY} --search "${startup}"
            OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    # The package as dpkg names it, with its architecture where it has several.
    if(NOT owner MATCHES "^([^ ]+): ")
        message(WARNING "No Debian package provides the C runtime linked into please: "
            "its packages will carry no notice for it.")
        return()
    endif()
    set(package ${CMAKE_MATCH_1})
    string(REGEX REPLACE ":.*" "" name ${package})
    set(copyright_file /usr/share/doc/${name}/copyright)
    if(NOT EXISTS ${copyright_file})
        message(WARNING "${copyright_file} is missing: "
            "please's packages will carry no notice for its C runtime.")
        return()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} --show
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
    file(READ ${copyright_file} copyright)
    string(APPEND text "\
Debian keeps every version of every source package named above at
https://snapshot.debian.org/package/NAME/VERSION/, this one at
https://snapshot.debian.org/package/${source}/${url_version}/.
The copyright file of ${name} follows.

${copyright}")
    set(debian_runtime_notice "${text}" PARENT_SCOPE)

    # A path may end a sentence: its full stop is not part of it.
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]"
        licenses "${copyright}")
    list(REMOVE_DUPLICATES licenses)
    foreach(license IN LISTS licenses)
        if(NOT EXISTS ${license})
            message(WARNING "${copyright_file} refers to ${license}, which is missing: "
                "please's runtime notice leaves it out.")
            continue()
        endif()
        file(READ ${license} license_text)
        string(APPEND text "\n----\n${license}, to which the copyright file refers:\n\n${license_text}")
    endforeach()
    file(WRITE ${notice} "${text}")
    # Made anew when dpkg installs another version of the runtime.
    if(EXISTS /var/lib/dpkg/info/${package}.list)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/info/${package}.list)
    endif()
endfunction()
