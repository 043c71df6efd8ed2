#!/usr/bin/env bash
# Builds the libFuzzer targets in build-asan/ (scripts/asan_tree.sh: clang, address and
# undefined-behaviour sanitizers; the tree scripts/sanitize.sh builds the tests in, reused when
# it is there) and runs each for a bounded time on a copy of its committed seeds
# (tests/fuzz/corpus/<target>/), all targets at once; corpora, logs and findings go to
# build-fuzz/.
#   scripts/fuzz.sh [seconds per target, default 30] [target ...]
# Targets: scene_loader input_script field_codec store_reader. A crash, a leak, undefined
# behaviour or an input slower than 10 s fails the run; the input is kept in
# build-fuzz/artifacts/. SKYSHIFT_JOBS limits the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/asan_tree.sh
seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_loader input_script field_codec store_reader)

asan_tree
cmake --build build-asan --parallel "${SKYSHIFT_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

rm -rf build-fuzz
mkdir -p build-fuzz/artifacts build-fuzz/logs
pids=()
for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp -r "tests/fuzz/corpus/$target/." "$corpus/"
    "build-asan/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/artifacts/$target-" "$corpus" >"build-fuzz/logs/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/${targets[$i]}.log" | grep -o '[0-9]*$') runs, no failure"
    else
        echo "fuzz ${targets[$i]}: FAILED, see build-fuzz/logs/${targets[$i]}.log" >&2
        tail -40 "build-fuzz/logs/${targets[$i]}.log" >&2
        failed=1
    fi
done
exit "$failed"
