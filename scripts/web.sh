#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1.
#   bash scripts/web.sh           build, then serve until Ctrl-C (prints the address)
#   bash scripts/web.sh --build   build only: build/web/app/index.html and its files
# PORT picks the port (default 8080). The libraries are built once from
# Debian's source packages into build/web-deps/prefix (scripts/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh emscripten dpkg-dev fonts-dejavu-core

# apt-get source needs the source package lists; they are off by default.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "the Debian source package lists are off; run as root, or enable deb-src lines and apt-get update" >&2
    exit 1
  fi
  echo "enabling Debian's source package lists"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f && $f != *predator-src.sources ]] || continue
    grep -q '^Types:.*\bdeb\b' "$f" && sed 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done >/etc/apt/sources.list.d/predator-src.sources
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/predator-src.list
  fi
  apt-get update -qq
fi

bash scripts/web-deps.sh >/dev/null
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its node modules there
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
[[ ${1:-} == --build ]] && exit 0
exec node scripts/web-serve.js build/web/app "${PORT:-8080}"
