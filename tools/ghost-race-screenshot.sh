#!/usr/bin/env bash
# A screenshot of a ghost race of level 1 under Xvfb, against a local server: a first profile
# races the level slowly (headless) and its replay goes up with the results; a second finds it
# on the level's list, downloads it and races it in a window, and the picture is taken a few
# seconds into the race, with the translucent ghost behind the car.
#
#   tools/ghost-race-screenshot.sh BUILD_DIR [OUT.png] [SECONDS_INTO_THE_RACE]
#
# Prints where the picture went.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [OUT.png] [SECONDS_INTO_THE_RACE]}
out=${2:-/tmp/rotten-road-ghost-race.png}
into=${3:-4}
here=$(cd "$(dirname "$0")/.." && pwd)
secret=shot-secret
# shellcheck source=lib/local-server.sh
. "$here/tools/lib/local-server.sh"
start_local_server "$build" "$secret"
server="http://127.0.0.1:$port/vr2/"
own_car=(--set-pref l0=1 --set-pref c0=1 --set-pref c0fuel=4)
mkdir -p "$work/first" "$work/second"
ROTTEN_ROAD_SECRET=$secret "$build/rotten-road" --headless --seconds 200 --profile "$work/first" "${own_car[@]}" \
    --server "$server" --level 1 --script "$here/tests/scripts/ghost_level_1_slow.txt" \
    --report "$work/first.json" > /dev/null 2>&1 || { echo "the first race failed" >&2; exit 1; }
# The ghost race's menus from the ghost race script, then a short burst of throttle: the car
# draws ahead of the slower ghost.
sed -n '/^[0-9]/p' "$here/tests/scripts/ghost_race_level_1.txt" | sed '/butt_accel/,$d' > "$work/script.txt"
# Times count from the level's scene load; the race starts with the press at 2 s.
printf '2 press butt_accel\n2.7 release butt_accel\n%s quit\n' "$(python3 -c "print(2 + float('$into'))")" \
    >> "$work/script.txt"
ROTTEN_ROAD_SECRET=$secret ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/rotten-road" --profile "$work/second" "${own_car[@]}" --set-pref l1=100 --server "$server" \
    --script "$work/script.txt" --screenshot "$out" --report "$work/report.json" > /dev/null 2>&1 || {
    echo "the ghost race run failed" >&2
    python3 -c "import json,sys; r=json.load(open(sys.argv[1])); [print(l['text']) for l in r['log'][-20:]]" \
        "$work/report.json" >&2 || true
    exit 1
}
echo "$out"
