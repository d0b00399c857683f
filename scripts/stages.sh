# Quiet stages for the scripts (sourced): each stage is one line with its
# time, its whole output goes to a log under build/logs, and a failure shows
# what failed in full with the log's path. On a terminal the line counts up
# while the stage runs.
PREDATOR_LOGS=${PREDATOR_LOGS:-$PWD/build/logs}
mkdir -p "$PREDATOR_LOGS" 2>/dev/null || true  # a stage then says why it cannot log

# 75 -> "1m15s"
duration() {
  local s=$1
  if ((s >= 60)); then printf '%dm%02ds' $((s / 60)) $((s % 60)); else printf '%ds' "$s"; fi
}

# The newest "[done/all]" count of a build or a test run in the log.
stage_progress() {
  tail -c 4000 "$1" 2>/dev/null | grep -oE '^\[[0-9]+/[0-9]+\]|^ *[0-9]+/[0-9]+ Test' | tail -1 | grep -oE '[0-9]+/[0-9]+'
}

# What a failed stage's log shows: a build's failed steps, a test run's failed
# tests with their output, else the log's end.
stage_failure() {
  local log=$1
  if grep -q '^FAILED: ' "$log"; then
    sed -n '/^FAILED: /,$p' "$log"
  elif grep -qE '^ *[0-9]+/[0-9]+ Test +#' "$log"; then
    awk '/^ *[0-9]+\/[0-9]+ Test +#/ { show = !/ Passed +[0-9]|\*\*\*Skipped / }
         /^ *Start +[0-9]+:/ || /^[0-9]+% tests passed/ { show = 0 }
         /^The following tests FAILED:/ { show = 1 }
         show' "$log"
  else
    tail -n 60 "$log"
  fi
}

# stage TITLE LOG COMMAND...: runs COMMAND (a function stops at its first
# failing command) with its output in $PREDATOR_LOGS/LOG.log (written afresh);
# returns COMMAND's status. Call it as a command of its own, then look at $?:
# inside a condition (if, ||) bash would let a failing function run on.
stage() {
  local title=$1 log=$PREDATOR_LOGS/$2.log start=$SECONDS status=0
  shift 2
  : >"$log"
  [[ -t 1 ]] || echo "$title ..."
  (
    set -e
    "$@"
  ) >>"$log" 2>&1 &
  local pid=$!
  if [[ -t 1 ]]; then
    while kill -0 "$pid" 2>/dev/null; do
      printf '\r\033[K%s ... %s %s' "$title" "$(stage_progress "$log")" "$(duration $((SECONDS - start)))"
      sleep 1
    done
  fi
  wait "$pid" || status=$?
  [[ -t 1 ]] && printf '\r\033[K'
  if ((status == 0)); then
    echo "$title: ok ($(duration $((SECONDS - start))))"
  else
    echo "$title: FAILED after $(duration $((SECONDS - start))) (exit status $status)"
    stage_failure "$log" | sed 's/^/  | /'
    echo "  the whole log: $log"
  fi
  return "$status"
}

# The command that installs packages on this system, for a user who is not root.
as_root_command() {
  if command -v sudo >/dev/null; then
    echo "sudo $*"
  else
    echo "su -c '$*'  (or run it as root)"
  fi
}
