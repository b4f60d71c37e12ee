#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need.
# Only missing packages are installed; nothing happens when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgraphviz-dev
  clang libclang-rt-14-dev llvm-14
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth
  librsvg2-bin dpkg-dev file groff-base
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}; install them as root with 'apt-get install ${missing[*]}' or with 'sudo apt-get install ${missing[*]}', then run this again." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
