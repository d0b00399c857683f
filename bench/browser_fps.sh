#!/usr/bin/env bash
# The browser build's frame rate against the native window's on the same
# cores at the same picture size (bench/browser_fps.js says how).
#   bash bench/browser_fps.sh [--frames N] [--rounds R] [--case full|auto|phone3x]...
# CORES picks the cores both run on (default 0,1: two cores; CORES=all for
# every core). Needs the browser build (bash scripts/web.sh --build), the
# release build, the browser test's driver (build/web-test, scripts/test.sh
# installs it), chromium and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
for need in build/web/app/index.html build/release/app/predator build/web-test/node_modules/ws; do
  [[ -e $need ]] || { echo "browser_fps: no $need (see the top of $0)" >&2; exit 2; }
done
pin=()
[[ ${CORES:-0,1} == all ]] || pin=(taskset -c "${CORES:-0,1}")
export NODE_PATH=$PWD/build/web-test/node_modules
exec "${pin[@]}" node bench/browser_fps.js build/web/app build/release/app/predator "$@"
