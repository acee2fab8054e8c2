#!/usr/bin/env bash
# Peak memory and time of `boxvane plan` on the long-name job: one cargo line
# of 2,000 boxes whose name is 100 KB. Each program given is run in turn, the
# turns repeated, so that two builds are measured side by side in one run.
#
#   bash bench/memory/long_name_peak.sh [--quoted] [--rounds N] [BOXVANE ...]
#
# Without programs it measures build/bin/boxvane.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
kind=""
rounds=2
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quoted) kind="quoted" ;;
    --rounds) rounds="$2"; shift ;;
    *) programs+=("$1") ;;
  esac
  shift
done
[ ${#programs[@]} -gt 0 ] || programs=("$here/../../build/bin/boxvane")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/long_name_job.py" "$work/job.json" 2000 100 $kind
for ((round = 1; round <= rounds; ++round)); do
  for program in "${programs[@]}"; do
    /usr/bin/time -f "%M %e %U" -o "$work/time" "$program" plan "$work/job.json" -o "$work/answer.json"
    read -r peak wall user <"$work/time"
    awk -v p="$program" -v k="$peak" -v w="$wall" -v u="$user" -v b="$(stat -c %s "$work/answer.json")" \
      'BEGIN { printf "%-50s peak %7.1f MB  wall %6.2f s  user %6.2f s  answer %6.1f MB\n", p, k / 1024, w, u, b / 1048576 }'
  done
done
