#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing: one line
# for the set, apt's output in build/logs/install-<first package>.log. Run by play.sh,
# test.sh and web.sh; pass extra package names as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
PREDATOR_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev
  libgl-dev lld python3 "$@")

missing=()
for p in "${PREDATOR_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
if [[ $(id -u) -ne 0 ]]; then
  echo "missing packages; install them as root:" >&2
  echo "  $(as_root_command apt-get install -y "${missing[*]}")" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
install_missing() {
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}
stage "installing ${missing[*]}" "install-${missing[0]}" install_missing
