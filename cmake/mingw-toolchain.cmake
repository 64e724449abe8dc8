# Cross-compiling for Windows with mingw-w64.
# PARVEL_ARCH selects the target: x86_64 (runs here under Wine) or i686 (the shipping target).
if(NOT PARVEL_ARCH)
  set(PARVEL_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PARVEL_ARCH})
set(_triple ${PARVEL_ARCH}-w64-mingw32)
# The -posix compilers: GoogleTest needs the posix thread model.
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
# The i686 build's arithmetic: see the top CMakeLists.txt.
set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Passed on to try_compile projects.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PARVEL_ARCH)
