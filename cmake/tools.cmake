# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Every tool the project looks up beyond its toolchain file, with the Debian
# package that installs it; .ci/packages installs them all. A missing
# REQUIRED one stops the configure; any other takes away only what needs it:
# a test skips naming its package (tests/CMakeLists.txt), a package lacks
# what the tool adds and its checks say so.
include(${CMAKE_CURRENT_LIST_DIR}/find-tool.cmake)

# Python runs the tests and writes the .deb's changelog; the oldest tried is
# Debian 12's.
if(BUILD_TESTING)
    set(python_required REQUIRED)
endif()
find_package(Python3 3.11 COMPONENTS Interpreter ${python_required})

# The build's: the source package; the C runtime's notice names the runtime's
# package; a .deb's Architecture, and its Installed-Size, with which it is
# packed again; a .tar.gz made again in name order, and the .deb's documents
# gzipped; a .deb and .zip normalised.
find_tool(GIT_EXECUTABLE git git)
find_tool(DPKG_QUERY dpkg-query dpkg)
find_tool(DPKG_ARCHITECTURE dpkg-architecture dpkg-dev)
find_tool(DPKG_GENCONTROL dpkg-gencontrol dpkg-dev)
find_tool(DPKG_DEB dpkg-deb dpkg)
if(NOT WIN32)
    find_tool(TAR tar tar REQUIRED)
    find_tool(GZIP gzip gzip REQUIRED)
endif()
find_tool(STRIP_NONDETERMINISM strip-nondeterminism strip-nondeterminism)

# The tests'. Wine runs them in a prefix of their own, booted by its 64-bit
# loader, the x64 toolchain's emulator (a 32-bit one may run under
# emulation), and served by its server.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(WINE64 ${CMAKE_CROSSCOMPILING_EMULATOR})
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)  # found as windows-x64.cmake finds its emulator
        find_tool(WINE64 wine64 wine64 REQUIRED PATHS /usr/lib/wine)
    endif()
    find_tool(WINESERVER wineserver libwine REQUIRED PATHS /usr/lib/wine)
endif()
find_tool(STRACE strace strace)                     # the syscalls cases, native Linux
find_tool(BASELINE_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-user)  # a native baseline
find_tool(VALGRIND valgrind valgrind)               # the start-up instruction count
find_tool(MANDOC mandoc mandoc)                     # the manual page's lint
find_tool(DPKG_PARSECHANGELOG dpkg-parsechangelog dpkg-dev)  # the .deb's changelog table
find_tool(LINTIAN lintian lintian)                  # Debian's own checks of the .deb
find_tool(LICENSECHECK licensecheck licensecheck)   # Debian's name for the tree's license
find_tool(DIFFOSCOPE diffoscope diffoscope-minimal)  # where two builds' files differ
find_tool(GPG gpg gpg)                              # signing a release, and signatures to check
find_tool(GPGV gpgv gpgv)                           # a release's signatures checked
find_tool(GPG_AGENT gpg-agent gpg-agent)            # which gpg needs to make and use a key
find_tool(REUSE reuse reuse)                        # every file's copyright and license
if(REUSE)
    # The first line's last word: "reuse 1.1.2", "reuse, version 5.0.2"
    # (a notice of its license follows).
    execute_process(COMMAND ${REUSE} --version OUTPUT_VARIABLE reuse_version)
    string(REPLACE "\n" ";" reuse_lines "${reuse_version}")
    list(GET reuse_lines 0 reuse_version)
    separate_arguments(reuse_words UNIX_COMMAND "${reuse_version}")
    list(POP_BACK reuse_words reuse_version)
    if(reuse_version VERSION_LESS 3)
        set(REUSE_UNUSABLE "reuse ${reuse_version} cannot read REUSE.toml: needs reuse 3 or later \
(install Debian's reuse, from Debian 13)")
    endif()
endif()

# A Python that imports python_modules, set before each lookup: Debian's,
# where another on the PATH (a pyenv's, a virtual environment's) comes first
# and sees none of Debian's python3-* modules.
function(imports_python_modules result python)
    execute_process(COMMAND ${python} -c "import ${python_modules}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
# The Windows image checks:
set(python_modules pefile)
find_tool(PEFILE_PYTHON python3 python3-pefile VALIDATOR imports_python_modules)
# The .tar.gz's and .deb's checks, which read the program, the copyright
# file and the changelog:
set(python_modules "elftools, debian")
find_tool(PACKAGE_PYTHON python3 "python3-pyelftools and python3-debian" VALIDATOR imports_python_modules)
