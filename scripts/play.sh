#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is available,
# otherwise the headless demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release -DPREDATOR_WERROR=OFF >/dev/null
cmake --build --preset release --target predator
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/app/predator "$@"
else
  echo "no display: running the headless demo"
  exec build/release/app/predator --headless --demo "$@"
fi
