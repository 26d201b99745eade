#!/usr/bin/env bash
# Makes dist/mewlo-<version>-win64.zip (mewlo.exe, animations/, sounds/, the
# program's page about/, README.txt and the licences of the runtime built into
# the exe) and its .sha256 beside it.
# Cross-builds first (scripts/build-windows.sh, release settings). The exe has
# no link timestamp and the archive fixed dates, so the same sources give the
# same bytes. MEWLO_PACKAGE_BUILD packs an existing Windows build instead (the
# tests check the packing that way), MEWLO_DIST names another folder for it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MEWLO_PACKAGE_BUILD:-}
if [ -z "$build" ]; then
  MEWLO_TESTS=OFF MEWLO_WINDOWS_BUILD_TYPE=Release scripts/build-windows.sh build-win64-release
  build=build-win64-release
fi
dist=${MEWLO_DIST:-dist}
version=$(sed -n 's/^project(mewlo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=mewlo-$version-win64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name"
# Stripping stamps the exe with the time unless told: 0, as the linker leaves it.
SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip -o "$stage/$name/mewlo.exe" "$build/mewlo.exe"
cp -r "$build/animations" "$build/sounds" "$build/about" "$stage/$name/"
mkdir "$stage/$name/licences"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/$name/licences/mingw-w64.txt"
cat > "$stage/$name/README.txt" <<TEXT
Mewlo $version for Windows (64-bit)

A desktop cat: click one of its seventeen spots and it plays a short animation
with a sound; idle, it blinks; over each spot the pointer hints at what a click
does. Esc or the close button ends it.

Start mewlo.exe. Keep the animations and sounds folders beside it; the close
button opens its page, about\index.html. On its first start it writes
SkinH_EL.dll (its skin engine) beside itself, so unzip it into a folder you can
write to. It keeps no settings and writes nothing else.

mewlo.exe carries the mingw-w64 runtime; its licences are in licences\.
TEXT
# Unix line ends would show as one line in Notepad of old.
sed -i 's/$/\r/' "$stage/$name/README.txt" "$stage/$name/licences/mingw-w64.txt"
# The same sources give the same bytes: every date is the last commit's (or
# SOURCE_DATE_EPOCH), zip keeps local time so it is UTC here, the permissions
# are fixed, the names sorted, and -X leaves out owners and extra times.
when=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
rm -f "$dist/$name.zip"
(cd "$stage" &&
  find "$name" -type d -exec chmod 755 {} + && find "$name" -type f -exec chmod 644 {} + &&
  find "$name" -exec env TZ=UTC touch -h -d "@$when" {} + &&
  find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D "$dist/$name.zip" -@)
(cd "$dist" && sha256sum "$name.zip" > "$name.zip.sha256")
echo "$dist/$name.zip"
cat "$dist/$name.zip.sha256"
