#!/usr/bin/env bash
# Measures what CI costs on a two-core machine: clones a commit of this repository (default
# HEAD; uncommitted changes are not in it) into a fresh folder and runs .ci/run there as CI
# does (CI=true, no stdin) pinned to two cores with SKYSHIFT_JOBS=2 and ccache off, so every
# tree builds from nothing. Prints each step's wall and CPU time, the totals and the goals.
#   scripts/ci_cost.sh [commit]
# SKYSHIFT_CI_CORES picks the cores (default 0,1), SKYSHIFT_CI_DIR the folder (default a new
# one under /tmp; it is left for a look at the logs), SKYSHIFT_CI_CCACHE=1 keeps ccache on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")"
cores="${SKYSHIFT_CI_CORES:-0,1}"
dir="${SKYSHIFT_CI_DIR:-$(mktemp -d /tmp/skyshift-ci-cost.XXXXXX)}"
jobs="$(taskset -c "$cores" nproc)"

rm -rf "$dir/skyshift"
mkdir -p "$dir"
git clone --quiet --no-hardlinks "$root" "$dir/skyshift"
git -C "$dir/skyshift" checkout --quiet --detach "$commit"
echo "CI cost of $(git -C "$root" log -1 --format='%h %s' "$commit")" >&2
echo "in $dir/skyshift on cores $cores ($jobs jobs); the log is $dir/ci.log" >&2

ccache=(CCACHE_DISABLE=1)
[ "${SKYSHIFT_CI_CCACHE:-0}" = 1 ] && ccache=()
start=$SECONDS
status=0
env CI=true SKYSHIFT_JOBS="$jobs" "${ccache[@]}" taskset -c "$cores" bash "$dir/skyshift/.ci/run" \
    </dev/null >"$dir/ci.log" 2>&1 || status=$?
wall=$((SECONDS - start))

# The CPU time of every process the run waited for (user + system), from the builtin `times`.
times >"$dir/times"
cpu_ms=0
for part in $(sed -n 2p "$dir/times"); do
    [[ $part =~ ^([0-9]+)m([0-9]+)\.([0-9]{3})s$ ]] || continue
    cpu_ms=$((cpu_ms + 10#${BASH_REMATCH[1]} * 60000 + 10#${BASH_REMATCH[2]} * 1000 + 10#${BASH_REMATCH[3]}))
done

echo
grep '^=== .*: passed in ' "$dir/ci.log" | sed 's/^=== /  /' || true
[ "$status" -eq 0 ] || { echo "  .ci/run FAILED (exit $status); the end of its log:"; tail -30 "$dir/ci.log"; }
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f", s / 60 }'; }
echo "  wall: $(minutes "$wall") min on $jobs cores (goal: at most 45 min)"
echo "  CPU:  $(minutes $((cpu_ms / 1000))) core-minutes (goal: at most 50)"
exit "$status"
