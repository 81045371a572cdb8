# Packages made by CPack: a .deb and a .tar.gz on Linux, a .zip on Windows.
# Timestamps in them come from SOURCE_DATE_EPOCH when it is set, so that two
# builds of one commit give the same bytes.
set(CPACK_PACKAGE_NAME please)
set(CPACK_PACKAGE_VENDOR "The please developers")
set(CPACK_PACKAGE_CONTACT "The please developers <please@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print hello, world")
set(CPACK_PACKAGE_DESCRIPTION
    "please writes the line hello, world to its standard output and exits 0; when the line cannot be written, it exits 1 and says why.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" platform)
set(CPACK_SYSTEM_NAME ${platform})

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR "TGZ;DEB")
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
endif()

include(CPack)
