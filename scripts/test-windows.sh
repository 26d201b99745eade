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
cmake --build "$native" -j"$(nproc)" --target windows_program_e2e_test windows_scale_e2e_test
# On a private X server: the backend's own window test opens a real window.
# A suite gets a second run only when its first did not pass: twice on a busy
# machine a Wine process printed every case as passed and then never ended.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-win64 --output-on-failure -j"$(nproc)" \
  --repeat until-pass:2
# The zip as scripts/package-windows.sh makes it, packed from this build (no
# second build): its checksum holds, it has what its README.txt names, and its
# exe is the one the end-to-end suite starts.
package=build-win64/package
rm -rf "$package"
MEWLO_PACKAGE_BUILD=build-win64 MEWLO_DIST=$package scripts/package-windows.sh >/dev/null
(cd "$package" && sha256sum --quiet -c ./*.zip.sha256 && unzip -q ./*.zip)
for file in mewlo.exe README.txt about/index.html about/spots.png animations/blink sounds licences/mingw-w64.txt; do
  [ -e "$package"/mewlo-*-win64/"$file" ] || { echo "test-windows.sh: the zip has no $file" >&2; exit 1; }
done
MEWLO_WINDOWS_PROGRAM=$(echo "$PWD/$package"/mewlo-*-win64/mewlo.exe) "$native/tests/windows_e2e/windows_program_e2e_test"
MEWLO_WINDOWS_PROGRAM=$(echo "$PWD/$package"/mewlo-*-win64/mewlo.exe) "$native/tests/windows_e2e/windows_scale_e2e_test"
