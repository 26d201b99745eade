#!/usr/bin/env bash
# Makes dist/mewlo-<version>-win64.zip (mewlo.exe, animations/, sounds/,
# README.txt, and about/ when the build has one) and its .sha256 beside it.
# Cross-builds first (scripts/build-windows.sh, release settings). The exe has
# no link timestamp and the archive fixed dates, so the same sources give the
# same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
MEWLO_TESTS=OFF MEWLO_WINDOWS_BUILD_TYPE=Release scripts/build-windows.sh build-win64-release
build=build-win64-release
version=$(sed -n 's/^project(mewlo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=mewlo-$version-win64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name"
x86_64-w64-mingw32-strip -o "$stage/$name/mewlo.exe" "$build/mewlo.exe"
for folder in animations sounds about; do
  [ -d "$build/$folder" ] && cp -r "$build/$folder" "$stage/$name/"
done
cat > "$stage/$name/README.txt" <<TEXT
Mewlo $version for Windows (64-bit)

A desktop cat: click one of its seventeen spots and it plays a short animation
with a sound; idle, it blinks; over each spot the pointer hints at what a click
does. Esc or the close button ends it.

Start mewlo.exe. Keep the animations and sounds folders beside it. On its
first start it writes SkinH_EL.dll (its skin engine) beside itself, so unzip
it into a folder you can write to. It keeps no settings and writes nothing else.
TEXT
# Unix line ends would show as one line in Notepad of old.
sed -i 's/$/\r/' "$stage/$name/README.txt"
mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage" && find "$name" -print0 | LC_ALL=C sort -z | xargs -0 touch -h -d @0 &&
  find "$name" -type f | LC_ALL=C sort > files.txt &&
  cmake -E tar cf "$OLDPWD/dist/$name.zip" --format=zip --mtime=@0 --files-from=files.txt)
(cd dist && sha256sum "$name.zip" > "$name.zip.sha256")
echo "dist/$name.zip"
cat "dist/$name.zip.sha256"
