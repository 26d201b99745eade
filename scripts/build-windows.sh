#!/usr/bin/env bash
# Cross-builds the Windows program (mingw-w64) into build-win64/ (or $1): the
# native build (build/, or MEWLO_NATIVE_BUILD) is made first, because its
# generators draw the pictures and make the sounds the Windows build takes.
# MEWLO_TESTS=OFF leaves the tests out; MEWLO_WINDOWS_BUILD_TYPE picks the build type.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${MEWLO_TESTS:-ON}
scripts/install-deps.sh run windows
native=${MEWLO_NATIVE_BUILD:-build}
out=${1:-build-win64}
jobs=$(nproc)
generator=()
[ -f "$native/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$native" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j"$jobs" --target mewlo_embed_tool mewlo_art mewlo_sounds mewlo_windows_icon_file \
  mewlo_pointer_assets mewlo_skin_catalogue
generator=()
[ -f "$out/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$out" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DMEWLO_NATIVE_BUILD="$native" -DCMAKE_BUILD_TYPE="${MEWLO_WINDOWS_BUILD_TYPE:-RelWithDebInfo}" \
  -DMEWLO_TESTS="$tests" >/dev/null
cmake --build "$out" -j"$jobs"
