# 32-bit x86 Windows console program, cross-built with Debian's MinGW-w64.
# Tests run it under Wine, whose 32-bit loader needs qemu user emulation on
# a kernel without 32-bit support (see .ci/run).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)
find_program(CMAKE_CROSSCOMPILING_EMULATOR wine)
