# Stage timings for scripts/run-tests.sh and .ci/run (sourced, not run).
#
#   stage_init                 once, after `set -euo pipefail`: installs the EXIT trap
#   stage NAME COMMAND...      runs COMMAND as the stage NAME
#   stage_begin NAME ... stage_end
#                              a stage of several commands
#   stage_record NAME SECONDS STATUS
#                              a stage timed elsewhere (one run in the background)
#
# Every stage is written to the file VORANT_STAGE_LOG as it ends. The script
# that created the file prints the table of all stages when it exits, also when
# a stage failed: the failing stage is the one still open, marked FAILED. A
# script started by another one that already set VORANT_STAGE_LOG (run-tests.sh
# from .ci/run) only adds its stages, and the outer script prints them all.

_stage_name=""
_stage_start=0
_stage_owner=0

stage_init() {
  if [ -z "${VORANT_STAGE_LOG:-}" ]; then
    VORANT_STAGE_LOG=$(mktemp "${TMPDIR:-/tmp}/vorant-stages.XXXXXX")
    export VORANT_STAGE_LOG
    _stage_owner=1
  fi
  trap _stage_exit EXIT
}

stage_record() {
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$VORANT_STAGE_LOG"
}

stage_begin() {
  stage_end
  _stage_name=$1
  _stage_start=$SECONDS
  echo "=== $1"
}

# Closes the open stage, if any, with the result $1 (ok by default).
stage_end() {
  [ -n "$_stage_name" ] || return 0
  stage_record "$_stage_name" $((SECONDS - _stage_start)) "${1:-ok}"
  _stage_name=""
}

stage() {
  stage_begin "$1"
  shift
  "$@"
  stage_end
}

_stage_minutes() {
  printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

stage_table() {
  echo
  echo "Stage timings (minutes:seconds):"
  local name seconds status
  while IFS=$'\t' read -r name seconds status; do
    printf '  %-44s %6s  %s\n' "$name" "$(_stage_minutes "$seconds")" "$status"
  done <"$VORANT_STAGE_LOG"
  printf '  %-44s %6s\n' "wall clock, all stages" "$(_stage_minutes "$SECONDS")"
}

_stage_exit() {
  local status=$?
  if [ "$status" -eq 0 ]; then
    stage_end
  else
    stage_end "FAILED (exit $status)"
  fi
  # A stage still running in the background ends by itself; wait for it, so
  # that nothing of this run outlives it.
  wait || true
  if [ "$_stage_owner" -eq 1 ]; then
    stage_table
    rm -f "$VORANT_STAGE_LOG"
  fi
  exit "$status"
}
