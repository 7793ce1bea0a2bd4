#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tankbattle
exec ./build/default/app/tankbattle "$@"
