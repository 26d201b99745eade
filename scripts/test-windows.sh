#!/usr/bin/env bash
# The Windows build's tests: the unit and fake-platform suites cross-built and
# run under wine64, then the program end to end under Wine on a private Xvfb.
# The Wine prefix is made once, before any test, under /tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${MEWLO_NATIVE_BUILD:-build}
if [ -z "${MEWLO_WINEPREFIX:-}" ]; then
  made=$(mktemp -d /tmp/mewlo-wine.XXXXXX)
  # The Wine server and what it started go first: they write into the prefix.
  server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  trap 'WINEPREFIX=$MEWLO_WINEPREFIX "$server" -k 2>/dev/null || true; WINEPREFIX=$MEWLO_WINEPREFIX "$server" -w || true; rm -rf "$made"' EXIT
  export MEWLO_WINEPREFIX=$made/prefix
fi
scripts/wine-prefix.sh >/dev/null
scripts/build-windows.sh build-win64
cmake --build "$native" -j"$(nproc)" --target windows_program_e2e_test
ctest --test-dir build-win64 --output-on-failure -j"$(nproc)"
MEWLO_WINDOWS_PROGRAM=$PWD/build-win64/mewlo.exe "$native/tests/windows_e2e/windows_program_e2e_test"
