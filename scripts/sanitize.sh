#!/usr/bin/env bash
# Builds the whole test suite with the address and undefined-behaviour sanitizers into
# build-asan/ and runs it; any report fails the run. SKYSHIFT_JOBS limits parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${SKYSHIFT_JOBS:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYSHIFT_SANITIZE=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$jobs"
cd build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --parallel "$jobs"
