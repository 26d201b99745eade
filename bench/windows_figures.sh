#!/usr/bin/env bash
# The Windows program's figures under Wine beside the Linux program's, in one
# run, round by round (MEWLO_ROUNDS, default 3), each program on a private X
# server of its own: CPU idle, with the pointer moving over the cat and while
# the cat drinks, memory, start-up, and the drink's 81 frames as the program's
# own frame log times them. Wine on Xvfb is not Windows: these say what the
# program asks of the machine, not how Windows would serve it.
# MEWLO_BUILD_DIR picks the native build (default build-bench); MEWLO_SECONDS
# the length of each CPU phase (default 15).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MEWLO_BUILD_DIR:-$root/build-bench}

"$root/scripts/install-deps.sh" run test windows
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DMEWLO_TESTS=ON -DMEWLO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target mewlo whole_program >/dev/null
MEWLO_NATIVE_BUILD=$build MEWLO_TESTS=OFF MEWLO_WINDOWS_BUILD_TYPE=RelWithDebInfo \
  "$root/scripts/build-windows.sh" "$root/build-bench-win64" >/dev/null
if [ -z "${MEWLO_WINEPREFIX:-}" ]; then
  made=$(mktemp -d /tmp/mewlo-wine.XXXXXX)
  # The Wine server and what it started go first: they write into the prefix.
  server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  trap 'WINEPREFIX=$MEWLO_WINEPREFIX "$server" -k 2>/dev/null || true; WINEPREFIX=$MEWLO_WINEPREFIX "$server" -w || true; rm -rf "$made"' EXIT
  export MEWLO_WINEPREFIX=$made/prefix
fi
"$root/scripts/wine-prefix.sh" >/dev/null

echo "Figures of $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD)," \
  "on $(nproc) cores of $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1);" \
  "$("$root/scripts/wine.sh" --version 2>/dev/null || echo Wine) on Xvfb."
"$build/bench/whole_program/whole_program" --alone --seconds="${MEWLO_SECONDS:-15}" \
  --windows="$root/build-bench-win64/mewlo.exe" --both --rounds="${MEWLO_ROUNDS:-3}"
