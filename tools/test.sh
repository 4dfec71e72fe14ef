#!/usr/bin/env bash
# Sets up a fresh machine, checks the sources, builds everything and runs every test, in parallel.
#   BUILD_DIR  build folder (default: build)
#   JOBS       parallel compile jobs and tests (default: the number of cores)
#   TEST_JOBS  parallel tests, when they should differ from JOBS
#   SANITIZE   subset (default from 8 cores), engine (from 4), off (below 4) or all: the tests run
#              again in a sanitiser build
# Exits non-zero when a source check, the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
TEST_JOBS="${TEST_JOBS:-$JOBS}"

failed=()
# The source gates run first (seconds), and a failure still lets the build and the tests run,
# so one CI run shows everything that is wrong.
./tools/ci/check-format.sh || failed+=("format")
./tools/ci/check-engine-includes.sh || failed+=("engine includes")
./tools/ci/check-json-headers.sh || failed+=("json headers")

# Tests on, whatever an earlier configure of the same folder chose; warnings are errors.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_BUILD_TESTS=ON -DRR_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
# One ctest entry per test, spread over the cores (every test makes its own temporary folder);
# a test that hangs is stopped after ten minutes.
ctest --test-dir "$BUILD_DIR" -j "$TEST_JOBS" --timeout 600 --output-on-failure || failed+=("tests")

# The server's suite once more, against a real PostgreSQL cluster started for it and stopped after.
pg_dir="$(mktemp -d /tmp/rr-postgres-XXXXXX)"
pg_url=""
for attempt in 1 2 3 4 5; do
  pg_port=$((20000 + RANDOM % 40000))
  if pg_url="$(./tools/ci/postgres.sh start "$pg_dir" "$pg_port")"; then break; fi
  ./tools/ci/postgres.sh stop "$pg_dir"
  pg_dir="$(mktemp -d /tmp/rr-postgres-XXXXXX)"
  pg_url=""
done
if [ -n "$pg_url" ]; then
  # Each test's server keeps a pool of connections sized to the cores; four at a time stay far
  # below the cluster's connection limit on any machine.
  RR_TEST_POSTGRES_URL="$pg_url" ctest --test-dir "$BUILD_DIR" -j "$((TEST_JOBS < 4 ? TEST_JOBS : 4))" \
    --timeout 600 --output-on-failure \
    -R '^(ServerBridgeTest|ServerScaleOutTest|BridgeClientTest|ReplayServerTest)\.' || failed+=("tests on PostgreSQL")
else
  failed+=("PostgreSQL start")
fi
./tools/ci/postgres.sh stop "$pg_dir"

# The same sources under the address and undefined-behaviour sanitisers, in their own folder and
# without the benchmarks. By default every test runs there but the two menu walks in a real
# window: the system's GL and D-Bus libraries they load leak at exit, which is no fault of ours,
# and they are the longest runs (the rest takes about 5 minutes on 3 cores). SANITIZE=all runs
# those too, SANITIZE=engine only the engine's and the server's suites, SANITIZE=off skips the stage.
# The default follows the machine, to keep CI well inside its time: from 8 cores the subset above,
# from 4 the engine's and the server's suites only (SANITIZE=engine, no game build), below 4 none
# (a second, sanitised build alone would take a 2-core machine most of an hour).
if [[ -z "${SANITIZE:-}" ]]; then
  cores="$(nproc)"
  if ((cores >= 8)); then SANITIZE=subset; elif ((cores >= 4)); then SANITIZE=engine; else SANITIZE=off; fi
fi
if [[ "$SANITIZE" == engine ]]; then
  ASAN_DIR="${ASAN_BUILD_DIR:-$BUILD_DIR-asan}"
  cmake -S . -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_BUILD_TESTS=ON -DRR_BUILD_BENCH=OFF \
    -DRR_WERROR=ON -DRR_SANITIZE=ON
  cmake --build "$ASAN_DIR" -j "$JOBS" --target rr_engine_tests rotten-road-server rr_server_tests
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$ASAN_DIR" -j "$TEST_JOBS" --timeout 900 --output-on-failure \
    -E '_NOT_BUILT$' ||
    failed+=("sanitiser tests")
elif [[ "$SANITIZE" != off ]]; then
  ASAN_DIR="${ASAN_BUILD_DIR:-$BUILD_DIR-asan}"
  cmake -S . -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_BUILD_TESTS=ON -DRR_BUILD_BENCH=OFF \
    -DRR_WERROR=ON -DRR_SANITIZE=ON
  cmake --build "$ASAN_DIR" -j "$JOBS" --target rotten-road rr_engine_tests rr_tests rotten-road-server rr_server_tests
  subset=(-E '^MenuWalkTest\.(TheSameWalkPlaysInARealWindow|AFixedStepWindowRacesExactlyAsTheHeadlessRunDoes)$')
  [[ "$SANITIZE" == all ]] && subset=()
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$ASAN_DIR" -j "$TEST_JOBS" --timeout 900 --output-on-failure "${subset[@]}" ||
    failed+=("sanitiser tests")
fi

if ((${#failed[@]})); then
  echo "test.sh: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "test.sh: every check and test passed"
