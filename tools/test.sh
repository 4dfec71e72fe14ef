#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
# Tests on, whatever an earlier configure of the same folder chose.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_BUILD_TESTS=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
"$BUILD_DIR/rr_tests" --gtest_brief=0 --gtest_color=no
