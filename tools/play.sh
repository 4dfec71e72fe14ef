#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it: a window on the title menu. Without a
# display it runs the headless demo race (a scripted drive over the test hills) and prints its
# report. Arguments go to the game (for example --level 1 to start that race at once).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh >&2
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
# Build output goes to stderr: on a machine without a display stdout is the report alone.
cmake --build "$BUILD_DIR" -j "$(nproc)" --target rotten-road >&2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # A fresh profile each time: the demo never runs the global fuel pool dry.
  exec "$BUILD_DIR/rotten-road" --headless --profile "$(mktemp -d)" --level test_hills \
    --script tools/demo_race.txt --seconds 45 --report /dev/stdout "$@"
fi
exec "$BUILD_DIR/rotten-road" "$@"
