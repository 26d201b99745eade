# The Windows build (cross-built with cmake/toolchain-mingw64.cmake): what the
# native build of the same sources has generated comes from MEWLO_NATIVE_BUILD,
# GoogleTest is built from Debian's source package with this compiler.
set(MEWLO_NATIVE_BUILD "" CACHE PATH "A native build folder of these sources (generated assets, embedding tool)")
if(NOT MEWLO_NATIVE_BUILD OR NOT EXISTS ${MEWLO_NATIVE_BUILD}/mewlo_embed_tool)
  message(FATAL_ERROR "The Windows build needs -DMEWLO_NATIVE_BUILD=<native build folder>, built first "
                      "(scripts/build-windows.sh does both)")
endif()
get_filename_component(MEWLO_NATIVE_BUILD ${MEWLO_NATIVE_BUILD} ABSOLUTE)

if(MEWLO_TESTS)
  set(MEWLO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian: googletest)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MEWLO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Unicode everywhere (the ...W functions), nothing of the old headers.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
enable_language(RC)
