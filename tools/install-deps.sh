#!/usr/bin/env bash
# Installs every Debian package Rotten Road needs to build, test and play.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libssl-dev
  libfreetype-dev fonts-dejavu-core
  libbullet-dev
  libopenal-dev espeak-ng famfamfam-flag-png
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth zlib1g-dev libpng-dev
  libcurl4-openssl-dev libcpp-httplib-dev libpq-dev postgresql wrk
  libnotify-dev
)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install packages" >&2
  exit 1
fi

echo "install-deps: installing ${PACKAGES[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
echo "install-deps: done"
