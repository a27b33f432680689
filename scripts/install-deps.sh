#!/usr/bin/env bash
# Installs the Debian packages that orvorun's build, tests, benchmarks and fuzzers need.
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libx11-dev
  libfontconfig-dev libfreetype-dev fonts-ipafont-gothic fonts-dejavu-core
  libopenal-dev libsndfile1-dev
  libassimp-dev assimp-testmodels zlib1g-dev libglm-dev libepoxy-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
