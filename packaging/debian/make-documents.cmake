# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The .deb's changelog, written from CHANGELOG.md, and its documents gzipped
# (-n: no name or time in the header), into OUTPUT. Run at install time, so
# that only a .deb needs Python and a changelog entry for its version.
#   cmake -D PYTHON=... -D GZIP=... -D SOURCE=... -D VERSION=... -D CONTACT=... -D OUTPUT=... -P make-documents.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PYTHON} ${SOURCE}/packaging/debian/changelog.py ${SOURCE}/CHANGELOG.md
        ${VERSION} ${CONTACT} ${OUTPUT}/changelog
    COMMAND_ERROR_IS_FATAL ANY)
foreach(document IN ITEMS ${OUTPUT}/changelog ${SOURCE}/man/please.1 ${SOURCE}/README.md)
    cmake_path(GET document FILENAME name)
    execute_process(COMMAND ${GZIP} -9n --stdout ${document} OUTPUT_FILE ${OUTPUT}/${name}.gz
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
