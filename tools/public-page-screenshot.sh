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
# shellcheck source=lib/local-server.sh
. "$here/tools/lib/local-server.sh"
start_local_server "$build" page-secret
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
