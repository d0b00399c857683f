#!/usr/bin/env bash
# Builds everything and runs the whole test suite; exits non-zero on any failure.
#   0. browser build (scripts/web.sh --build; its libraries are built once and
#      kept in build/web-deps) and the browser test's driver (npm, build/web-test)
#   1. release build: every test (unit, end-to-end, window screenshots under Xvfb,
#      the browser build played in headless Chromium)
#   2. sanitizer build (clang, address + undefined behaviour): every test again
#      but the long process-level runs (label long_run), then each fuzz target
#      briefly over its corpus
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh xvfb xauth clang libclang-rt-14-dev glslang-tools
jobs=$(nproc)

echo "== browser build"
bash scripts/web.sh --build
bash scripts/deps.sh chromium ca-certificates
# The browser test's driver comes from npm; a machine with Node.js but no npm gets Debian's.
command -v npm >/dev/null || bash scripts/deps.sh npm
if ! cmp -s tests/web/package.json build/web-test/package.json || [[ ! -d build/web-test/node_modules/ws ]]; then
  mkdir -p build/web-test
  cp tests/web/package.json build/web-test/
  npm install --prefix build/web-test --no-audit --no-fund --loglevel=error
fi
export PREDATOR_BROWSER_TEST=required

echo "== release build and tests"
cmake --preset release -DPREDATOR_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# ctest keeps passing tests quiet; show the hardening figures from its log.
grep -hE '^(crash safety|soak|browser):' build/release/Testing/Temporary/LastTest.log || true

echo "== sanitizer build, tests and fuzzers"
cmake --preset asan -DPREDATOR_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
bash scripts/run-fuzzers.sh build/asan "${PREDATOR_FUZZ_SECONDS:-15}"
