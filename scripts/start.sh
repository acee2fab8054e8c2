#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/bin/cargrim ]; then
  exec build/bin/cargrim "$@"
fi
echo "The desktop app is not built yet; the headless planner is build/bin/boxvane."
if [ -x build/bin/boxvane ]; then
  exec build/bin/boxvane --help
fi
