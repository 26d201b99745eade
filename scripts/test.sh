#!/usr/bin/env bash
# Builds and runs every test: the normal build, the Windows build under Wine,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer; on
# CI also a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run test windows

jobs=$(nproc)
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEWLO_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The Windows build, cross-built from the same sources and run under Wine.
scripts/test-windows.sh

generator=()
[ -f build-asan/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DMEWLO_TESTS=ON -DMEWLO_SANITIZE=ON -DMEWLO_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# On CI only: a short run of every fuzz target (clang, its own build-fuzz folder),
# seeded from the generated files of the build above.
if [ -n "${CI:-}" ]; then
  MEWLO_SEED_BUILD=build fuzz/run_fuzzers.sh 8
fi
