# SPDX-License-Identifier: MIT
# Debian's changelog of a native package, written from CHANGELOG.md so that
# release notes are kept in one place. Lines are read one by one rather than
# as a CMake list, which would split them at semicolons.
function(debian_changelog markdown output maintainer)
    file(READ "${markdown}" text)
    set(debian "")
    set(trailer "")
    set(number 0)
    while(NOT text STREQUAL "")
        math(EXPR number "${number} + 1")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()

        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            if(debian STREQUAL "" AND NOT version STREQUAL PROJECT_VERSION)
                message(FATAL_ERROR "${markdown}: the newest release is ${version} "
                    "but the project's version is ${PROJECT_VERSION}; "
                    "give the release a section there or change the version in project()")
            endif()
            string(APPEND debian "${trailer}please (${version}) unstable; urgency=medium\n\n")
            _debian_date(date ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
            set(trailer "\n -- ${maintainer}  ${date}\n\n")
        elseif(trailer STREQUAL "" OR line STREQUAL "")
            # The title and introduction above the first release; blank lines.
        elseif(line MATCHES "^- (.+)$")
            string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^  ([^ ].*)$")
            string(APPEND debian "    ${CMAKE_MATCH_1}\n")
        else()
            message(FATAL_ERROR "${markdown}:${number}: a release holds only "
                "\"- \" items and their lines indented by two spaces")
        endif()
    endwhile()
    if(debian STREQUAL "")
        message(FATAL_ERROR "${markdown}: no release, no \"## VERSION (YYYY-MM-DD)\" heading")
    endif()
    # Rewritten only when it changes, so that it is not compressed anew at
    # every build.
    file(WRITE "${output}.new" "${debian}${trailer}")
    file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
endfunction()

# The date as Debian's changelog writes it (RFC 5322), at midnight UTC.
function(_debian_date variable year mm dd)
    # "1" prefixed and 100 taken away, so that 08 is not read as octal.
    math(EXPR month "1${mm} - 100")
    math(EXPR day "1${dd} - 100")
    # The weekday by Sakamoto's method, 0 being Sunday.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET month_offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday)
    list(GET months ${index} month)
    set(${variable} "${weekday}, ${dd} ${month} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
