# Cross-building for 64-bit Windows with Debian's mingw-w64: the compilers of the posix thread
# model (std::thread and std::mutex need it), the target's libraries only, and programs run by the
# build and its tests started through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingwTriple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${mingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages such as the kit itself also where CMAKE_PREFIX_PATH points.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(MALORIX_WINE wine)
if(MALORIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MALORIX_WINE})
endif()

# Programs that need nothing but the system's DLLs: the compiler's run-time libraries and the
# thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
