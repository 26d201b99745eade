# Cross-builds the Windows program with Debian's mingw-w64 (posix threads):
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
#         -DMEWLO_NATIVE_BUILD=build
# The native build folder supplies the generated pictures, sounds and skins and
# the embedding tool; nothing generated is committed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MEWLO_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MEWLO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MEWLO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MEWLO_MINGW_PREFIX}-windres)
set(CMAKE_AR ${MEWLO_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${MEWLO_MINGW_PREFIX}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${MEWLO_MINGW_PREFIX}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${MEWLO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only DLLs that every Windows has: the C++ and GCC runtimes (and winpthreads)
# go into the executable. No link timestamp, so the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh)
