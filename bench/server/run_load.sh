#!/usr/bin/env bash
# The server's load benchmark: rotten-road-server on two cores (taskset), wrk with a Lua script
# that signs every request on two others, signed mixed reads and writes from many players.
#   bench/server/run_load.sh BUILD_DIR [sqlite|postgresql] [SECONDS] [CONNECTIONS]
# For postgresql the cluster is started for the run (tools/ci/postgres.sh) and stopped after.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:?build folder}"
db_kind="${2:-sqlite}"
seconds="${3:-10}"
connections="${4:-32}"
players=200
work="$(mktemp -d /tmp/rr-load-XXXXXX)"
secret="bench-secret"
echo "$secret" >"$work/secret"

database="$work/server.sqlite"
if [ "$db_kind" = postgresql ]; then
  pg_dir="$(mktemp -d /tmp/rr-postgres-XXXXXX)"  # of its own: the cluster's user must reach it
  database="$(./tools/ci/postgres.sh start "$pg_dir" $((20000 + RANDOM % 40000)))"
fi
cleanup() {
  [ -n "${server_pid:-}" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ "$db_kind" = postgresql ] && ./tools/ci/postgres.sh stop "$pg_dir"
  rm -rf "$work"
}
trap cleanup EXIT

# The server's threads share two cores; the rate limits are off (one address plays every player).
taskset -c 0,1 "$build/rotten-road-server" --listen 127.0.0.1:0 --database "$database" \
  --secret-file "$work/secret" --threads "$connections" --rate-address 0 --rate-player 0 \
  --log "$work/requests.log" >"$work/out" 2>"$work/err" &
server_pid=$!
for _ in $(seq 1 200); do grep -q "listening on" "$work/out" && break; sleep 0.05; done
port="$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$work/out")"
[ -n "$port" ] || { cat "$work/err"; exit 1; }

# Players logged in once: their ids and session keys, for requests by id.
for i in $(seq 1 "$players"); do
  sid="bench-$i"
  hash="$(printf '%s' "${secret}0${sid}10.9.0" | md5sum | cut -c1-32)"
  curl -s "http://127.0.0.1:$port/vr2/bridge.php" -d "mode=0&sid=$sid&sn=1&v=0.9.0&hash=$hash"
  echo
done | python3 -c '
import json, sys
for line in sys.stdin:
    p = json.loads(line)["player"]
    print(p["id"], p["rnd_key"])' >"$work/players"

echo "load: $db_kind, $connections connections, ${seconds}s, server on cores 0-1, wrk on cores 2-3"
RR_BENCH_DIR="$PWD/bench/server" RR_BENCH_SECRET="$secret" RR_BENCH_PLAYERS="$work/players" \
  taskset -c 2,3 wrk -t 2 -c "$connections" -d "${seconds}s" --latency -s bench/server/load.lua \
  "http://127.0.0.1:$port" | sed -n '/requests\/s:/,$p'
echo "server log lines: $(wc -l <"$work/requests.log")"
