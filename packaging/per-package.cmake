# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# CPack reads this file as it makes each package, knowing only the CPACK_
# variables that packaging/cpack.cmake set.
cmake_policy(VERSION 3.25)
if(CPACK_GENERATOR STREQUAL "DEB")
    if(CPACK_PLEASE_DEB_UNMADE)
        message(FATAL_ERROR "${CPACK_PLEASE_DEB_UNMADE}")
    endif()
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_PLEASE_DEB_PROJECTS}")
    set(CPACK_DEBIAN_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}.deb)
endif()
if(CPACK_INSTALLED_DIRECTORIES)  # CPack's own source package
    message(FATAL_ERROR "The source package is made by git: cmake --build --preset default --target dist")
endif()
# Every package carries the changelog, whose newest release must be this one.
if(NOT CPACK_PLEASE_PYTHON)
    message(FATAL_ERROR "Packages need Python to check CHANGELOG.md: "
        "none was found when the build folder was configured")
endif()
cmake_path(SET changelog NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
execute_process(COMMAND ${CPACK_PLEASE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.py
    ${changelog} ${CPACK_PACKAGE_VERSION} COMMAND_ERROR_IS_FATAL ANY)
# Set but empty is unset, for CPack's own use of it as well.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
