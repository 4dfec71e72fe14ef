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
cmake --build "$BUILD_DIR" -j "$(nproc)" --target rotten-road rotten-road-server >&2

# Unless --server is given, a game server runs on the loopback for this session, with its SQLite
# file in the user's data folder, so the online features work out of the box.
server_args=()
if [[ " $* " != *" --server "* ]]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/rotten-road"
  mkdir -p "$data"
  secret="${ROTTEN_ROAD_SECRET:-$(python3 -c 'import json;print(json.load(open("content/data/MainMenu.json"))["scrt"])')}"
  server_out="$(mktemp)"
  ROTTEN_ROAD_SECRET="$secret" "$BUILD_DIR/rotten-road-server" --listen 127.0.0.1:0 \
    --database "$data/server.sqlite" --conf-file tools/server-conf.txt --log "$data/server.log" >"$server_out" &
  server_pid=$!
  trap 'kill -TERM "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$server_out"' EXIT
  for _ in $(seq 1 100); do
    grep -q "listening on" "$server_out" && break
    sleep 0.05
  done
  port="$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$server_out")"
  if [ -n "$port" ]; then
    server_args=(--server "http://127.0.0.1:$port/vr2/")
    echo "play.sh: game server on 127.0.0.1:$port (log: $data/server.log)" >&2
  else
    echo "play.sh: the game server did not start; playing offline" >&2
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # A fresh profile each time: the demo never runs the global fuel pool dry.
  "$BUILD_DIR/rotten-road" --headless --profile "$(mktemp -d)" --level test_hills \
    --script tools/demo_race.txt --seconds 45 --report /dev/stdout "${server_args[@]}" "$@"
  exit $?
fi
"$BUILD_DIR/rotten-road" "${server_args[@]}" "$@"
