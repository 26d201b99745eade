#!/usr/bin/env bash
# The Windows program's figures under Wine beside the Linux program's, in one
# run on one private X server each: CPU idle and with the pointer moving over
# the cat, memory, start-up and the drink's frame pacing. Wine on Xvfb is not
# Windows: these say what the program asks of the machine, not how Windows
# would serve it. MEWLO_BUILD_DIR picks the native build (default build-bench).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MEWLO_BUILD_DIR:-$root/build-bench}

"$root/scripts/install-deps.sh" run test windows
cmake -S "$root" -B "$build" -DMEWLO_TESTS=ON -DMEWLO_BENCH=ON >/dev/null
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
  "on $(nproc) cores of $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)."
echo
echo "### Linux (SDL2)"
echo
"$build/bench/whole_program/whole_program" --alone --seconds="${MEWLO_SECONDS:-20}"
echo
echo "### Windows build under Wine $("$root/scripts/wine.sh" --version 2>/dev/null || true)"
echo
"$build/bench/whole_program/whole_program" --alone --seconds="${MEWLO_SECONDS:-20}" \
  --windows="$root/build-bench-win64/mewlo.exe"
