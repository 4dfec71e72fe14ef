#!/usr/bin/env bash
# A screenshot of the game's leaderboard window under Xvfb, against a local server with sixty
# players prepared over signed requests; the game's own player is the seventh of them.
#
#   tools/leaderboard-screenshot.sh BUILD_DIR [OUT.png] [SCRIPT_TAIL]
#   tools/leaderboard-screenshot.sh --halloween BUILD_DIR [OUT.png]
#
# SCRIPT_TAIL is added to the input script after the window opens (for example
# "1 tap rating_filter_local" to show the country list). With --halloween the picture is the map
# with the first halloween level's panel and its list instead. Prints where the picture went.
set -euo pipefail
halloween=
if [ "${1:-}" = "--halloween" ]; then
    halloween=21
    shift
fi
build=${1:?usage: $0 BUILD_DIR [OUT.png] [SCRIPT_TAIL]}
out=${2:-/tmp/rotten-road-leaderboard.png}
tail_lines=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
secret=shot-secret
# shellcheck source=lib/local-server.sh
. "$here/tools/lib/local-server.sh"
start_local_server "$build" "$secret"
python3 "$here/tools/prepare_players.py" --port "$port" --secret "$secret" --players 60 --sid-prefix shot \
    ${halloween:+--halloween $halloween} > /dev/null
mkdir -p "$work/profile"
echo '{"id": "shot-7"}' > "$work/profile/social_platform.json"
prefs=()
if [ -n "$halloween" ]; then
    # Level 2 finished opens the first halloween level; the map opens on it.
    prefs=(--set-pref l0=1 --set-pref l1=100 --set-pref l2=100)
    printf '0 window w_main_menu\n2 tap main_play\n0 window w_map\n2 tap level_%s/lvl_1\n4 quit\n' "$halloween" \
        > "$work/script.txt"
else
    printf '0 window w_main_menu\n2 tap main_rating\n0 window w_rating\n%b\n3 quit\n' "$tail_lines" > "$work/script.txt"
fi
ROTTEN_ROAD_SECRET=$secret ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/rotten-road" --profile "$work/profile" ${prefs[@]+"${prefs[@]}"} --server "http://127.0.0.1:$port/vr2/" \
    --script "$work/script.txt" --screenshot "$out" --report "$work/report.json" > /dev/null 2>&1 || {
    echo "the game run failed" >&2
    python3 -c "import json,sys; r=json.load(open(sys.argv[1])); [print(l['text']) for l in r['log'][-20:]]" \
        "$work/report.json" >&2 || true
    exit 1
}
echo "$out"
