#!/usr/bin/env bash
# Builds the test suite with the thread sanitizer into build-tsan/ and runs the tests of the
# parts that use threads: analytics delivery, background scene loads, the ad network and
# downloads (web requests). SKYSHIFT_JOBS limits parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${SKYSHIFT_JOBS:-$(nproc)}"
# A tree left from another configuration has given false reports: always start from clean.
rm -rf build-tsan
# -O1 with line tables only builds in half the time of -O2 -g and still names file and line
# in every report.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DSKYSHIFT_TSAN=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-tsan --parallel "$jobs"
cd build-tsan
# Mesa's llvmpipe (the windowed runs' driver) is not built with TSan, so the locks between its
# render threads are hidden and every windowed run reports races inside swrast_dri.so; with
# no render threads it draws on the calling thread and only our own threads are checked.
export LP_NUM_THREADS=0
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/../tests/sanitizers/tsan.supp" \
    ctest --output-on-failure --parallel "$jobs" -R "${SKYSHIFT_TSAN_TESTS:-Analytics|SceneLoad|Ad|Download|WebRequest|Promo|Connectivity|Ping}"
