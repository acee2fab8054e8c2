#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
# `install-deps.sh` gives the Linux build; `install-deps.sh win32` adds the
# mingw-w64 cross compiler and wine for the Windows runner and the Windows
# core build (GoogleTest is built there from Debian's sources; nlohmann/json
# is header-only).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev python3-openpyxl poppler-utils fonts-dejavu-core
  qt6-base-dev libgl-dev fonts-noto-cjk fonts-material-design-icons-iconfont
  libzip-dev libexpat1-dev qt6-translations-l10n
)
if [ "${1:-}" = "win32" ]; then
  packages+=(g++-mingw-w64-x86-64 python3 wine wine64 xvfb xauth googletest util-linux)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
