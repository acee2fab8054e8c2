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
start=$(date +%s%N)
set +e
WINEDEBUG=err+all,fixme-all wine "$@" > >(tee /tmp/i16w/out.$$) 2> >(tee /tmp/i16w/err.$$ >&2)
rc=$?
end=$(date +%s%N)
if [[ $rc -ne 0 ]]; then echo "$$ rc=$rc ms=$(( (end-start)/1000000 )) $*" >> /tmp/i16w/fails.log; else rm -f /tmp/i16w/out.$$ /tmp/i16w/err.$$; fi
exit $rc
