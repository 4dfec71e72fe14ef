#!/usr/bin/env bash
# A headless Chromium screenshot of the server's public leaderboard page, with a few players
# prepared over signed requests (one of them named "<script>...</script>", which the page must
# show as text).
#
#   tools/public-page-screenshot.sh BUILD_DIR [OUT.png] [QUERY]
#
# Needs Debian's chromium (not part of tools/install-deps.sh: no test needs it). Prints where the
# picture went; exits 1 when the page shows markup from a nickname.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [OUT.png] [QUERY]}
out=${2:-/tmp/rotten-road-public-page.png}
query=${3:-?board=grand_total}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
echo "page-secret" > "$work/secret"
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
python3 "$here/tools/prepare_players.py" --port "$port" --secret page-secret --players 30 \
    --evil-database "$work/db.sqlite"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=900,1100 \
    --screenshot="$out" "http://127.0.0.1:$port/vr2/top$query" > /dev/null 2>&1
page=$(python3 -c "import urllib.request,sys; print(urllib.request.urlopen(sys.argv[1]).read().decode())" \
    "http://127.0.0.1:$port/vr2/top$query")
if grep -q "<script" <<< "$page"; then
    echo "the page shows a nickname as markup" >&2
    exit 1
fi
echo "$out"
