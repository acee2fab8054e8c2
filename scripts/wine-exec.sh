#!/usr/bin/env bash
# Runs one program of the Windows cross build under wine.
# Usage: wine-exec.sh WINE_PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# The first program of a run makes the prefix; the others wait for it.
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [[ -f "$WINEPREFIX/system.reg" ]] || wineboot --init >/dev/null 2>&1
  ) 9>"$WINEPREFIX.lock"
fi

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  set +e
  wine "$@" >"$out" 2>"$err" </dev/null
  status=$?
  set -e
  # Every program run here writes something. Under load wine now and then
  # ends at once with status 1 and no output, before the program has run
  # at all; such a start is made again (and noted beside the prefix, not in
  # the output a test may match).
  if [[ $status -eq 0 || -s "$out" || -s "$err" ]]; then
    break
  fi
  echo "status $status without output, attempt $attempt: $*" >>"$WINEPREFIX.restarts"
done
cat "$out"
cat "$err" >&2
exit "$status"
