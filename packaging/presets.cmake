# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The presets of a KIND (workflow, package) that CMakePresets.json in the
# current folder names, hidden ones aside, in its order: read as JSON, since
# `cmake --list-presets` is worded for people. It must include no other file
# and set no condition, or this list would no longer be CMake's.
#   cmake -D KIND=workflow -P presets.cmake
cmake_minimum_required(VERSION 3.25)
file(READ CMakePresets.json presets)
string(JSON include ERROR_VARIABLE absent GET "${presets}" include)
if(NOT absent)
    message(FATAL_ERROR "CMakePresets.json includes other files, which this reading of it cannot follow")
endif()
string(JSON kinds LENGTH "${presets}")
math(EXPR last_kind "${kinds} - 1")
foreach(kind RANGE ${last_kind})
    string(JSON kind_name MEMBER "${presets}" ${kind})
    string(JSON type TYPE "${presets}" ${kind_name})
    if(NOT type STREQUAL "ARRAY")
        continue()
    endif()
    string(JSON count LENGTH "${presets}" ${kind_name})
    foreach(preset RANGE ${count})
        if(preset EQUAL count)
            break()
        endif()
        string(JSON condition ERROR_VARIABLE absent GET "${presets}" ${kind_name} ${preset} condition)
        if(NOT absent)
            message(FATAL_ERROR "CMakePresets.json conditions a preset, which this reading of it cannot follow")
        endif()
        string(JSON hidden ERROR_VARIABLE absent GET "${presets}" ${kind_name} ${preset} hidden)
        if(kind_name STREQUAL "${KIND}Presets" AND NOT hidden)
            string(JSON name GET "${presets}" ${kind_name} ${preset} name)
            list(APPEND names ${name})
        endif()
    endforeach()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${names})
