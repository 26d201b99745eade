#!/usr/bin/env bash
# Installs every Debian package the build, the program, the tests and the
# benchmarks need. Does nothing when all of them are there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-noto-cjk
  libturbojpeg0-dev libcairo2-dev
  libx11-dev libxfixes-dev libxtst-dev
  xvfb xauth xdotool x11-utils
  clang libclang-rt-14-dev valgrind
  oneko xpenguins
)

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
