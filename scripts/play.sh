#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is available,
# otherwise headless, with the demo when no argument says what to run.
# Extra arguments go to the game. The build's output is in build/logs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/stages.sh
# The same configuration as the test command's (the preset's), so switching
# between the two rebuilds nothing.
stage "configuring the release build" release-configure cmake --preset release
stage "building the game" release-build cmake --build --preset release --target predator

game=(build/release/app/predator "$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  # Without a display the game plays headless; the demo, unless an argument
  # already says what to run (a script, a scene, a time, the autoplay...).
  demo=1
  for arg in "$@"; do
    case ${arg%%=*} in
      --script | --scene | --frames | --seconds | --autoplay | --soak | --demo | --help | --version | progress) demo=0 ;;
    esac
  done
  game+=(--headless)
  if ((demo)); then
    echo "no display: running the headless demo"
    game+=(--demo)
  fi
fi
exec "${game[@]}"
