#!/usr/bin/env bash
# Installs the Debian packages Karvelo builds with; quiet and quick when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  flex bison libinih-dev
  qt6-base-dev libgl-dev fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--run" ]; then
  packages+=(xvfb x11-utils)
fi
# The desktop tests: an X server with a window manager driven by xdotool, and the locale data
# a comma-decimal locale is made from.
# The fuzz targets: clang with its fuzzer and sanitizer runtimes, and the symbolizer for reports.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev llvm)
fi
if [ "${1:-}" = "--test" ]; then
  packages+=(xvfb x11-utils openbox xdotool locales)
fi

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
