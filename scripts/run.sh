#!/usr/bin/env bash
# Builds the toy (program, animations, sounds; no tests, no benchmarks) and
# starts it. Arguments go to the program (scripts/run.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run

# Ninja for a new build folder; one made earlier keeps its generator.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMEWLO_TESTS=OFF -DMEWLO_BENCH=OFF >/dev/null
echo "Building mewlo (a minute or two the first time)..."
cmake --build build -j"$(nproc)" >build/build.log 2>&1 || { tail -n 40 build/build.log >&2; exit 1; }
echo "Starting build/mewlo: click the cat; Esc or the 关闭 button ends it."
exec build/mewlo "$@"
