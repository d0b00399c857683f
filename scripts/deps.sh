#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by play.sh and test.sh; pass extra package names as arguments.
set -euo pipefail
PREDATOR_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev
  libgl-dev lld python3 "$@")

missing=()
for p in "${PREDATOR_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing packages; run as root:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
