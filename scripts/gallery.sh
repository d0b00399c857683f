#!/usr/bin/env bash
# Pictures of every scene of both flows, and of the states a player meets in
# them, made by the game itself under Xvfb: docs/gallery/scenes/*.png.
# Adverts are switched off (they would cover the screens); the advert
# overlay gets pictures of its own. Usage: bash scripts/gallery.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release}/app/predator"
out="$root/docs/gallery/scenes"
[ -x "$game" ] || { echo "no game at $game: build first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (apt-get install -y xvfb)" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png  # a picture the scripts no longer take must not linger
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

shoot() {  # data-dir script; the script's pictures land beside the --screenshot file
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$1" --screenshot "$out/last.png" \
    --frames 1 --script "$2" >"$1/run.log" 2>&1 || { cat "$1/run.log" >&2; exit 1; }
  rm -f "$out/last.png"
}

mkdir -p "$data/scenes" "$data/ads"
echo '{"interstitial": {"fillRate": 0}, "video": {"fillRate": 0}, "network": {"fillRate": 0}}' >"$data/scenes/ads.json"
shoot "$data/scenes" "$root/tools/gallery/scenes.txt"

# The adverts: an interstitial one second into a level, a video on pause, the "+500" video.
echo '{"interstitial": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 5}, "video": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 8}}' >"$data/ads/ads.json"
shoot "$data/ads" "$root/tools/gallery/adverts.txt"
echo "pictures in $out"
