#!/usr/bin/env bash
# Builds the whole test suite with the address and undefined-behaviour sanitizers into a clean
# build-asan/ and runs it; any report fails the run. Leaks inside third-party libraries are
# ignored as listed in tests/sanitizers/lsan.supp. SKYSHIFT_JOBS limits parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${SKYSHIFT_JOBS:-$(nproc)}"
# A tree left from another configuration has given false reports: always start from clean.
rm -rf build-asan
# -O1 with line tables only builds in half the time of -O2 -g and still names file and line
# in every report.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DSKYSHIFT_SANITIZE=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$jobs"
# Mesa unloads its driver when the window closes, before the leak check: the blocks only the
# driver pointed at then look leaked, with frames no suppression can name. Nothing is
# unloaded in this run (ASan would rather come first in the preload list; it need not).
cc -shared -fPIC -O2 -Wall -Wextra -o build-asan/keep_libraries_loaded.so tests/sanitizers/keep_libraries_loaded.c
cd build-asan
# The windowed runs draw with llvmpipe; two render threads each keep many of them affordable.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
LD_PRELOAD="$root/build-asan/keep_libraries_loaded.so" \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
    ctest --output-on-failure --parallel "$jobs"
