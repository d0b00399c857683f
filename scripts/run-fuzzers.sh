#!/usr/bin/env bash
# Runs every libFuzzer target of a sanitizer build over its corpus.
# Usage: run-fuzzers.sh [--long] BUILD_DIR [SECONDS]. Each target runs
# SECONDS (default 15; with --long, 900: a session for finding rather than
# checking). Inputs are up to 64 KB. New inputs go under BUILD_DIR; the
# committed seeds in fuzz/corpus/<name> are only read. Each target runs on one
# core, so as many run side by side as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
if [[ ${1:-} == --long ]]; then
  long=1
  shift
fi
build=${1:?usage: run-fuzzers.sh [--long] BUILD_DIR [SECONDS]}
seconds=${2:-$((long ? 900 : 15))}
cores=$(nproc)

# Runs one target; its verdict goes to $work/verdict, its output to $work/log.
fuzz_one() {
  local target=$1 name work seeds
  name=$(basename "$target" _fuzz)
  work="$build/fuzz-work/$name"
  mkdir -p "$work/corpus"
  seeds="fuzz/corpus/$name"
  [[ -d $seeds ]] || seeds=""
  if "$target" -max_total_time="$seconds" -max_len=65536 -seed=1 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" $seeds >"$work/log" 2>&1; then
    echo ok >"$work/verdict"
  else
    echo failed >"$work/verdict"
  fi
}

targets=()
for target in "$build"/fuzz/*_fuzz; do
  [[ -x $target ]] || continue
  targets+=("$target")
  rm -f "$build/fuzz-work/$(basename "$target" _fuzz)/verdict"
  while (($(jobs -rp | wc -l) >= cores)); do wait -n || true; done
  fuzz_one "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  name=$(basename "$target" _fuzz)
  work="$build/fuzz-work/$name"
  if [[ $(cat "$work/verdict" 2>/dev/null) == ok ]]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: $runs executions in ${seconds}s, no failure"
  else
    echo "fuzz $name: FAILED (see $work/log)"
    tail -40 "$work/log"
    status=1
  fi
done
exit $status
