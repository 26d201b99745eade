#!/usr/bin/env bash
# Installs the Debian packages of the named sets; does nothing when all of them
# are there.
#   run    building and running the program (the default)
#   test   the tests, the benchmarks, the fuzz run and the package checks
#   bench  the desktop toys the whole-program figures are measured beside, and
#          strace, which counts the idle program's calls to the X server
#   windows  cross-building the Windows program (its tests also need the test set)
# Usage: scripts/install-deps.sh [run] [test] [bench] [windows]
set -euo pipefail

# The program loads SDL2_ttf and fontconfig at run time (their -dev packages
# give only the headers it is built against): their runtime packages are named.
run=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libsdl2-ttf-2.0-0 libfontconfig1
  fonts-noto-cjk libx11-dev libxi-dev
  libturbojpeg0-dev libcairo2-dev
)
test=(
  git libgtest-dev libgmock-dev libbenchmark-dev
  libxfixes-dev libxtst-dev
  xvfb xauth xdotool x11-utils openbox weston xwayland
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
  googletest wine64
)
windows=(g++-mingw-w64-x86-64-posix zip)
bench=(oneko xpenguins strace)

[ $# -gt 0 ] || set -- run
packages=()
for set in "$@"; do
  case $set in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) echo "install-deps.sh: unknown package set '$set' (run, test, bench, windows)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
