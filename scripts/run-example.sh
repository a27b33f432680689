#!/usr/bin/env bash
# Installs what is needed, builds orvorun and runs a game.
#   run-example.sh            the example game examples/hello
#   run-example.sh tour       an example game by name (a folder of examples/)
#   run-example.sh PATH       any game folder, relative to where this is run or
#                             absolute ("." is the current folder), in place
# An example runs from its ready copy in build/examples/NAME, where the build
# has packed its "data" folder into an archive.
set -euo pipefail
game=${1:-hello}
repo=$(cd -- "$(dirname -- "$0")/.." && pwd)
examples=$repo/examples

if [ -d "$game" ]; then
  # Any name is a path: with "./" before it "-x" is no option of cd, and "-"
  # not the folder before.
  case "$game" in
    /*) game_dir=$(cd "$game" && pwd) ;;
    *) game_dir=$(cd "./$game" && pwd) ;;
  esac
  # A folder of examples/ named by its path still runs from its ready copy.
  if [ "$(dirname "$game_dir")" = "$examples" ]; then
    game=$(basename -- "$game_dir")
    game_dir=""
  fi
elif [ -d "$examples/$game" ] && [ "$game" = "$(basename -- "$game")" ]; then
  game_dir=""
else
  echo "run-example.sh: $game: no such game folder (nor an example of $examples)" >&2
  exit 2
fi

cd "$repo"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
if [ -z "$game_dir" ]; then
  cmake --build build -j"$(nproc)" --target orvorun orvo_archive_pack "example_$game"
  game_dir=$repo/build/examples/$game
else
  cmake --build build -j"$(nproc)" --target orvorun orvo_archive_pack
fi
cd "$game_dir"
exec "$repo/build/orvorun"
