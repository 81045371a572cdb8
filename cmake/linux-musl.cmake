# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# Static Linux build on musl, whose start-up is a few hundred instructions.
# musl-gcc drives gcc against musl's headers and C library; please.cpp needs
# no C++ library, so it serves as the C++ compiler.
find_program(CMAKE_CXX_COMPILER musl-gcc REQUIRED)

# Nothing applies RELRO in a static musl program (that is the dynamic
# loader's work), so the segment would only cost a page fault.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,norelro")
