#!/usr/bin/env bash
# Rewrites tests/golden/answers/ from tests/golden/jobs/ with build/bin/boxvane
# (or the program named by BOXVANE). Run it only on purpose, after a change
# that is meant to alter plans, and review the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${BOXVANE:-}" ]]; then
  if [[ ! -d build ]]; then
    cmake --preset release >/dev/null
  fi
  cmake --build build --target boxvane >/dev/null
  BOXVANE=build/bin/boxvane
fi

jobs=tests/golden/jobs
answers=tests/golden/answers
mkdir -p "$answers"

# Answers whose job is gone.
for answer in "$answers"/*.json; do
  [[ -e "$answer" ]] || continue
  [[ -e "$jobs/$(basename "$answer")" ]] || rm -v "$answer"
done

for job in "$jobs"/*.json; do
  name=$(basename "$job")
  "$BOXVANE" plan "$job" --pretty --normalize-times -o "$answers/$name"
  echo "regenerated $name"
done

git --no-pager diff --stat -- "$answers" || true
