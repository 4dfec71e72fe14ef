# Sourced by the screenshot tools: our game server on a free loopback port, over a throw-away
# SQLite database in a fresh work folder, stopped and cleared when the calling script exits.
#
#   start_local_server BUILD_DIR SECRET
#
# Sets `work` (the folder, holding `secret` and the server's output), `port` and `server_pid`.
start_local_server() {
    local build=$1 secret=$2
    work=$(mktemp -d)
    server_pid=
    trap stop_local_server EXIT
    echo "$secret" > "$work/secret"
    "$build/rotten-road-server" --listen 127.0.0.1:0 --database "$work/db.sqlite" --secret-file "$work/secret" \
        --rate-address 0 --rate-player 0 --log - > "$work/server.out" 2>&1 &
    server_pid=$!
    port=
    for _ in $(seq 1 100); do
        port=$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$work/server.out" | head -1)
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || { echo "the server did not start" >&2; cat "$work/server.out" >&2; exit 1; }
}

stop_local_server() {
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    [ -n "${work:-}" ] && rm -rf "$work"
}
