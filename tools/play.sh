#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it. Without a display (or until the
# window arrives) it runs the headless game and prints its report.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target rotten-road
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/rotten-road" --headless --seconds 10 --report /dev/stdout "$@"
fi
exec "$BUILD_DIR/rotten-road" "$@"
