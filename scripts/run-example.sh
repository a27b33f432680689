#!/usr/bin/env bash
# Installs what is needed, builds orvorun and runs the example game.
# Pass a game folder to run another one: scripts/run-example.sh path/to/game
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target orvorun
game=${1:-examples/hello}
cd "$game"
exec "$OLDPWD/build/orvorun"
