# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads variant, g++-mingw-w64-x86-64-posix), tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest, built with this toolchain, comes from a prefix outside the root.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Libraries built for Windows outside this root (Qt, giflib, libpng: see
# scripts/build-qt-windows.sh) are found in the prefix named here.
if(SIGILCRAFT_WIN64_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${SIGILCRAFT_WIN64_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${SIGILCRAFT_WIN64_PREFIX})
endif()

# Self-contained programs: the C++ runtime, libgcc and winpthread linked in,
# so Wine (or a Windows machine) needs no MinGW DLLs beside them. Not with
# Qt, whose libraries use the shared runtime: one copy of it in the process,
# shipped beside the program.
if(NOT SIGILCRAFT_WIN64_PREFIX)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()

# ctest starts the test programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
