#!/usr/bin/env bash
# Packs a game for shipping, without touching the game folder's Debug.dbg.
#   pack-game.sh GAME              writes GAME/OrvoCORE.ovpk, the packed script
#   pack-game.sh GAME SHIP_DIR     also fills SHIP_DIR with what a player gets:
#                                  orvorun and its model reader, the core
#                                  file and the game's assets
# GAME and SHIP_DIR are relative to where this is run, or absolute. The
# program is build/orvorun (built when missing), or $ORVORUN when set.
#
# Every check comes before anything is written. SHIP_DIR lies outside the
# game folder however links lead, and it may be new, empty or hold an
# earlier pack of the game: a ship folder holding anything else (a save of a
# test run in it, a file the game no longer has) is refused with those files
# named, so that it ends holding exactly what a player gets and nothing of
# the game maker's is deleted.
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

refuse() {
  echo "pack-game.sh: $*" >&2
  exit 2
}

# Whether path $2 is path $1 or lies inside it (both absolute, links resolved).
within() {
  case "${2%/}/" in
    "${1%/}"/*) return 0 ;;
  esac
  return 1
}

# Paths are compared once every link in them is resolved; a ship folder that
# does not exist yet is resolved as far as it exists.
if ! game_dir=$(realpath -e -- "$1" 2>/dev/null) || [ ! -d "$game_dir" ]; then
  refuse "$1: no such game folder"
fi
if [ ! -f "$game_dir/file.f" ]; then
  refuse "$game_dir/file.f is missing: its first line names the script"
fi
IFS= read -r script < "$game_dir/file.f" || true
script=${script%$'\r'}
script_name=$(basename -- "${script//\\//}")
repo=$(cd -- "$(dirname -- "$0")/.." && pwd)
program=${ORVORUN:-$repo/build/orvorun}
reader="$(dirname -- "$program")/orvorun-model-reader"

# The game folder's entries that go to a player: all but the mode file,
# file.f, the script, and each folder that an archive beside it (NAME.ovda)
# replaces; the core file too, which the pack is about to write.
shipped=()
shopt -s nullglob dotglob nocasematch
for entry in "$game_dir"/*; do
  name=$(basename -- "$entry")
  case "$name" in
    Debug.dbg | file.f | "$script_name") continue ;;
  esac
  if [ -d "$entry" ]; then
    for archive in "$game_dir"/*.ovda; do
      [[ "$(basename -- "$archive")" == "$name.ovda" ]] && continue 2
    done
  fi
  shipped+=("$name")
done
shopt -u nocasematch
[ -e "$game_dir/OrvoCORE.ovpk" ] || shipped+=("OrvoCORE.ovpk")

# What the ship folder holds once filled: "TYPE ./PATH" records, NUL-ended.
ship_records() {
  (cd -- "$game_dir" && for name in "${shipped[@]}"; do
    if [ -e "./$name" ] || [ -L "./$name" ]; then find "./$name" -printf '%y %p\0'; else printf 'f ./%s\0' "$name"; fi
  done)
  printf 'f ./orvorun\0'
  if [ -x "$reader" ]; then printf 'f ./orvorun-model-reader\0'; fi
}

# A ship folder that holds anything this pack would not put there is
# refused, its odd files named (the first twenty).
check_ship_contents() {
  [ -d "$ship_dir" ] || return 0
  local odd
  odd=$(comm -z -23 <(cd -- "$ship_dir" && find . -mindepth 1 -printf '%y %p\0' | sort -z) \
                    <(ship_records | sort -z -u) | tr '\0' '\n' | sed 's|^. \./||')
  [ -z "$odd" ] && return 0
  {
    echo "pack-game.sh: $ship_dir holds files that this pack would not put there;"
    echo "move or delete them, or choose an empty or new ship folder:"
    sed -n '1,20s/^/  /p' <<<"$odd"
    [ "$(wc -l <<<"$odd")" -le 20 ] || echo "  ... and $(($(wc -l <<<"$odd") - 20)) more"
  } >&2
  exit 2
}

if [ $# -eq 2 ]; then
  if [ -z "$2" ] || ! ship_dir=$(realpath -m -- "$2"); then
    refuse "'$2' cannot name a ship folder"
  fi
  if within "$game_dir" "$ship_dir"; then
    refuse "the ship folder must lie outside the game folder"
  fi
  if within "$ship_dir" "$game_dir"; then
    refuse "the ship folder must not hold the game folder"
  fi
  existing=$ship_dir
  while [ ! -e "$existing" ]; do existing=$(dirname -- "$existing"); done
  if [ ! -d "$existing" ] || [ ! -w "$existing" ]; then
    refuse "$ship_dir cannot be made a folder here ($existing is not a writable folder)"
  fi
  check_ship_contents
fi

if [ -z "${ORVORUN:-}" ] && [ ! -x "$program" ]; then
  cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$repo/build" -j"$(nproc)" --target orvorun
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$game_dir" "$work/game"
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
mkdir -p -- "$ship_dir"
# Each file replaces its copy of an earlier pack (even a read-only one); the
# check above left nothing else in the folder.
for name in "${shipped[@]}"; do
  cp -R --remove-destination -- "$game_dir/$name" "$ship_dir/"
done
cp --remove-destination -- "$program" "$ship_dir/orvorun"
# orvorun reads models with the program of this name beside it, and reads
# them itself, at a slower start, where there is none.
if [ -x "$reader" ]; then
  cp --remove-destination -- "$reader" "$ship_dir/orvorun-model-reader"
fi
echo "ship folder: $ship_dir"
ls -1 -- "$ship_dir" | sed 's/^/  /'
