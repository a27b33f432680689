#!/usr/bin/env bash
# Packs a game for shipping, without touching the game folder's Debug.dbg.
#   pack-game.sh GAME              writes GAME/OrvoCORE.ovpk, the packed script
#   pack-game.sh GAME SHIP_DIR     also fills SHIP_DIR with what a player gets:
#                                  orvorun and its model reader, the core
#                                  file and the game's assets
# GAME and SHIP_DIR are relative to where this is run, or absolute. The
# program is build/orvorun (built when missing), or $ORVORUN when set.
#
# orvorun packs in mode 0 and takes no arguments, so the pack runs in a
# scratch folder whose Debug.dbg says 0 and whose file.f names the game's
# script through a link to the game folder. It runs headless: the completion
# box goes to stderr only, and nothing waits for a click.
set -euo pipefail
export LC_ALL=C
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: pack-game.sh GAME_FOLDER [SHIP_FOLDER]" >&2
  exit 2
fi
game_dir=$(cd "$1" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${ORVORUN:-$repo/build/orvorun}
if [ -z "${ORVORUN:-}" ] && [ ! -x "$program" ]; then
  cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$repo/build" -j"$(nproc)" --target orvorun
fi
if [ ! -f "$game_dir/file.f" ]; then
  echo "pack-game.sh: $game_dir/file.f is missing: its first line names the script" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$game_dir" "$work/game"
IFS= read -r script < "$game_dir/file.f" || true
script=${script%$'\r'}
case "$script" in
  /* | [A-Za-z]:* | \\*) ;;          # absolute: as it stands
  *) script="game/$script" ;;        # relative to the game folder
esac
printf '%s\r\n' "$script" > "$work/file.f"
printf '0\r\n' > "$work/Debug.dbg"

status=0
(cd "$work" && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$program") || status=$?
if [ "$status" -ne 1 ] || [ ! -f "$work/OrvoCORE.ovpk" ]; then
  echo "pack-game.sh: packing failed (exit code $status); the message above says why" >&2
  exit 1
fi
mv "$work/OrvoCORE.ovpk" "$game_dir/OrvoCORE.ovpk"
echo "packed: $game_dir/OrvoCORE.ovpk"

[ $# -eq 2 ] || exit 0
mkdir -p "$2"
ship_dir=$(cd "$2" && pwd)
case "$ship_dir/" in
  "$game_dir"/*) echo "pack-game.sh: the ship folder must lie outside the game folder" >&2; exit 2 ;;
esac
script_name=$(basename "${script//\\//}")
# Everything of the game folder but its source: the mode file, file.f, the
# script, and each folder that an archive beside it (NAME.ovda) replaces.
shopt -s nullglob dotglob nocasematch
for entry in "$game_dir"/*; do
  name=$(basename "$entry")
  case "$name" in
    Debug.dbg | file.f | "$script_name") continue ;;
  esac
  if [ -d "$entry" ]; then
    for archive in "$game_dir"/*.ovda; do
      [[ "$(basename "$archive")" == "$name.ovda" ]] && continue 2
    done
  fi
  cp -R "$entry" "$ship_dir/"
done
cp "$program" "$ship_dir/orvorun"
# orvorun reads models with the program of this name beside it, and reads
# them itself, at a slower start, where there is none.
reader="$(dirname "$program")/orvorun-model-reader"
if [ -x "$reader" ]; then
  cp "$reader" "$ship_dir/orvorun-model-reader"
fi
echo "ship folder: $ship_dir"
ls -1 "$ship_dir" | sed 's/^/  /'
