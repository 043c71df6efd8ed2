#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or in the tree SKYSHIFT_FUZZ_TREE
# names) and runs each for a bounded time on a copy of its committed seeds
# (tests/fuzz/corpus/<target>/), all targets at once.
#   scripts/fuzz.sh [seconds per target, default 30] [target ...]
# Targets: scene_loader input_script field_codec store_reader replay_reader ghost_reader. A crash, a leak, undefined
# behaviour or an input slower than 10 s fails the run; the input is kept in
# the tree's artifacts/. SKYSHIFT_JOBS limits the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_loader input_script field_codec store_reader replay_reader ghost_reader)

# SKYSHIFT_FUZZ_TREE names a tree configured with -DSKYSHIFT_FUZZ=ON to use as it is (CI's
# build-asan/, which scripts/sanitize.sh has just built); without it the run builds its own.
tree="${SKYSHIFT_FUZZ_TREE:-}"
if [ -z "$tree" ]; then
    tree=build-fuzz
    # A tree left from another configuration has given false reports: always start from clean.
    rm -rf "$tree"
    # -O1 with line tables only builds in half the time of -O2 -g and still names file and line
    # in every report; the game's libraries compile in batches (unity builds).
    cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ \
        -DSKYSHIFT_FUZZ=ON -DSKYSHIFT_UNITY_BUILD=ON -DSKYSHIFT_TESTS=OFF -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
elif ! grep -qx 'SKYSHIFT_FUZZ:BOOL=ON' "$tree/CMakeCache.txt" 2>/dev/null; then
    echo "fuzz.sh: $tree is not a tree configured with -DSKYSHIFT_FUZZ=ON" >&2
    exit 2
fi
cmake --build "$tree" --parallel "${SKYSHIFT_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

mkdir -p "$tree/artifacts" "$tree/logs"
pids=()
for target in "${targets[@]}"; do
    corpus="$tree/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp -r "tests/fuzz/corpus/$target/." "$corpus/"
    "$tree/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$tree/artifacts/$target-" "$corpus" >"$tree/logs/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$tree/logs/${targets[$i]}.log" | grep -o '[0-9]*$') runs, no failure"
    else
        echo "fuzz ${targets[$i]}: FAILED, see $tree/logs/${targets[$i]}.log" >&2
        tail -40 "$tree/logs/${targets[$i]}.log" >&2
        failed=1
    fi
done
exit "$failed"
