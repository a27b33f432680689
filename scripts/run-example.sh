#!/usr/bin/env bash
# Installs what is needed, builds orvorun and runs an example game by name
# (a folder of examples/: hello, the default, or tour). A path to any other
# game folder runs that game in place.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
game=${1:-hello}
if [ -d "examples/$game" ] && [ "$game" = "$(basename "$game")" ]; then
  cmake --build build -j"$(nproc)" --target orvorun "example_$game"
  cd "build/examples/$game"
else
  cmake --build build -j"$(nproc)" --target orvorun
  cd "$game"
fi
exec "$OLDPWD/build/orvorun"
