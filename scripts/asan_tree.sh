# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: configures build-asan/, the tree both
# build in. Clang with the address and undefined-behaviour sanitizers and libFuzzer's coverage,
# so the test programs and the fuzz targets share one build of the game; -O1 with line tables
# only builds in half the time of -O2 -g and still names file and line in every report.
#   asan_tree fresh    removes the tree first
#   asan_tree          keeps a tree these same settings made, removes any other
# (a tree left from another configuration has given false reports).
asan_tree() {
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    local settings=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
        -DCMAKE_CXX_COMPILER=clang++ -DSKYSHIFT_FUZZ=ON -DSKYSHIFT_UNITY_BUILD=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}")
    local stamp=build-asan/configured-with.txt
    if [ "${1:-}" = fresh ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${settings[*]}" ]; then
        rm -rf build-asan
    fi
    cmake -S . -B build-asan "${settings[@]}" >/dev/null
    printf '%s' "${settings[*]}" >"$stamp"
}
