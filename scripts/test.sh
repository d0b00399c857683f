#!/usr/bin/env bash
# Builds everything and runs the whole test suite; exits non-zero on any failure.
#   0. browser build (scripts/web.sh --build; its libraries are built once per
#      machine and kept in the user's cache) and the browser test's driver
#      (npm, build/web-test)
#   1. release build: every test (unit, end-to-end, window screenshots under Xvfb,
#      the browser build played in headless Chromium)
#   2. sanitizer build (clang, address + undefined behaviour): every test again
#      but the long process-level runs (label long_run) and the window tests
#      (no window in that build: they say so and are skipped), then each fuzz
#      target briefly over its corpus
# Every stage is one line with its time; a failure is shown in full; all output
# is in build/logs. A failed stage does not stop the others: the summary at
# the end counts the tests passed, failed and skipped of both passes.
set -uo pipefail
cd "$(dirname "$0")/.."
# The browser test's driver comes from npm; a machine with Node.js but no npm gets Debian's.
npm=()
command -v npm >/dev/null || npm=(npm)
bash scripts/deps.sh xvfb xauth clang clang-format-14 libclang-rt-14-dev glslang-tools chromium ca-certificates "${npm[@]}" || exit 1
source scripts/stages.sh
jobs=$(nproc)

failed=()

# A test pass's figures from its log: "passed P, failed F, skipped S".
counts() {
  local log=$1
  printf 'passed %d, failed %d, skipped %d' "$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.* Passed ' "$log")" \
    "$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.*\*\*\*(Failed|Exception|Timeout)|^ *[0-9]+/[0-9]+ Test +#.*Not Run' "$log")" \
    "$(grep -cE '^ *[0-9]+/[0-9]+ Test +#.*\*\*\*Skipped' "$log")"
}
# Why tests were skipped, from ctest's full log: one line per reason, with
# how many and one of them.
skipped_why() {
  awk '/: Skipped$/ { why = ""; collecting = 1; next }
       collecting && /^\[  SKIPPED \]/ {
         sub(/^\[  SKIPPED \] /, ""); sub(/ \([0-9]+ ms\)$/, "")
         if (!(why in count)) { order[++reasons] = why; example[why] = $0 }
         count[why]++; collecting = 0; next }
       collecting { why = why (why == "" ? "" : " ") $0 }
       END { for (i = 1; i <= reasons; i++)
               printf("  skipped %d: %s (%s%s)\n", count[order[i]], order[i], example[order[i]],
                      count[order[i]] > 1 ? " and others" : "") }' "$1" 2>/dev/null
}
# ctest's output per test goes to the log: the stage line is the progress.
tests() {  # preset
  ctest --preset "$1" -j "$jobs" --output-on-failure
}

echo "== browser build (its libraries once per machine)"
bash scripts/web.sh --build || failed+=("browser build")
driver() {
  if ! cmp -s tests/web/package.json build/web-test/package.json || [[ ! -d build/web-test/node_modules/ws ]]; then
    mkdir -p build/web-test
    cp tests/web/package.json build/web-test/
    # npm's own cache stays in the clone too.
    npm install --prefix build/web-test --cache build/web-test/npm-cache --no-audit --no-fund \
      --update-notifier=false --loglevel=error
  fi
}
stage "the browser test's driver (npm)" web-test-driver driver
(($? == 0)) || failed+=("browser test driver")
export PREDATOR_BROWSER_TEST=required

# pass TITLE PRESET: configures, builds and tests one preset; fails when it
# could not build (its tests' failures are in $failed).
pass() {
  local title=$1 preset=$2
  : >"$PREDATOR_LOGS/$preset-tests.log"  # no figures from an earlier run
  stage "$title: configuring" "$preset-configure" cmake --preset "$preset"
  (($? == 0)) || { failed+=("$title configure"); return 1; }
  stage "$title: building" "$preset-build" cmake --build --preset "$preset" -j "$jobs"
  (($? == 0)) || { failed+=("$title build"); return 1; }
  stage "$title: testing" "$preset-tests" tests "$preset"
  (($? == 0)) || failed+=("$title tests")
  return 0
}

echo "== release build and tests"
pass release release
release_counts=$(counts "$PREDATOR_LOGS/release-tests.log")
# The hardening figures the long runs print.
figures=$(grep -hE '^(crash safety|soak|browser):' build/release/Testing/Temporary/LastTest.log 2>/dev/null)

echo "== sanitizer build, tests and fuzzers"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
: >"$PREDATOR_LOGS/fuzz.log"
pass sanitizer asan
if (($? == 0)); then
  stage "sanitizer: fuzzing each target ${PREDATOR_FUZZ_SECONDS:-15} s" fuzz \
    bash scripts/run-fuzzers.sh build/asan "${PREDATOR_FUZZ_SECONDS:-15}"
  (($? == 0)) || failed+=("fuzzers")
fi
asan_counts=$(counts "$PREDATOR_LOGS/asan-tests.log")

echo "== summary ($(duration $SECONDS), installs included)"
echo "release tests: $release_counts"
[[ -s $PREDATOR_LOGS/release-tests.log ]] && skipped_why build/release/Testing/Temporary/LastTest.log
echo "sanitizer tests: $asan_counts"
[[ -s $PREDATOR_LOGS/asan-tests.log ]] && skipped_why build/asan/Testing/Temporary/LastTest.log
grep -h '^fuzz ' "$PREDATOR_LOGS/fuzz.log" 2>/dev/null
[[ -n $figures ]] && echo "$figures"
echo "logs: $PREDATOR_LOGS"
if ((${#failed[@]})); then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "all passed"
