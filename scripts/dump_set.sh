#!/usr/bin/env bash
# Runs every end-to-end input script headless with --seed 7 — as a career ride (level 1), a free
# ride and from the splash, 25 s each — and five 150 s autopilot careers, and writes one dump per
# run into OUT_DIR. Two builds ride the same when scripts/dump_diff.py finds their sets equal:
#   scripts/dump_set.sh build-before /tmp/before && scripts/dump_set.sh build /tmp/after
#   scripts/dump_diff.py /tmp/before /tmp/after
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
game="$1/skyshift"
out=$2
[ -x "$game" ] || { echo "$0: no game at $game" >&2; exit 2; }
scripts="$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/scripts"
mkdir -p "$out"
failed=0
run() {
    local name=$1 data
    shift
    data=$(mktemp -d)
    if ! "$game" --headless --data-dir "$data" --seed 7 "$@" --dump "$out/$name.json" >/dev/null 2>&1; then
        echo "$0: the run $name failed" >&2
        failed=1
    fi
    rm -rf "$data"
}
for script in "$scripts"/*.txt; do
    name=$(basename "$script" .txt)
    run "career-$name" --scene "For AI Testing" --set Mode=CareerMode --set LEVEL=1 --seconds 25 --input "$script" &
    run "free-$name" --scene "For AI Testing" --set Mode=free --seconds 25 --input "$script" &
    run "splash-$name" --seconds 25 --input "$script" &
    wait
done
for level in 2 4 5 7 10; do
    run "autopilot-$level" --scene "For AI Testing" --set Mode=CareerMode --set LEVEL=$level --seconds 150 --autopilot &
done
wait
echo "$(ls "$out" | wc -l) dumps in $out"
exit $failed
