# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The source package, please-VERSION.tar.gz, is exactly what git tracks at the
# commit checked out, with the usual modes. A change to a tracked file not yet
# committed stops it, naming the file, since it would not be in it; the
# release command relies on that. (A file only touched is no change: git
# looks again at what its index holds first.)
if(GIT_EXECUTABLE AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(source_package please-${PROJECT_VERSION})
    add_custom_target(dist
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} update-index -q --refresh
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} diff-index --exit-code --name-only HEAD --
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} -c tar.umask=022
            archive --prefix=${source_package}/ --output=${PROJECT_BINARY_DIR}/${source_package}.tar.gz HEAD
        COMMENT "Making ${source_package}.tar.gz from HEAD (uncommitted changes to tracked files stop it)"
        VERBATIM)
endif()
