#!/usr/bin/env bash
# Builds the test suite with the thread sanitizer into build-tsan/ and runs the tests of the
# parts that use threads: analytics delivery, background scene loads, the ad network and
# downloads (web requests). Only the test programs that hold them are built, with the game.
# SKYSHIFT_JOBS limits parallel jobs; SKYSHIFT_TSAN_TESTS=regex picks other tests, of the test
# programs listed in SKYSHIFT_TSAN_PROGRAMS (space-separated) when they are in others.
set -euo pipefail
cd "$(dirname "$0")/.."
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${SKYSHIFT_JOBS:-$(nproc)}"
tests="${SKYSHIFT_TSAN_TESTS:-Analytics|SceneLoad|Ad|Download|WebRequest|Promo|Connectivity|Ping}"
# The objective level's run matches "Ad" (in "Advance") but starts no thread of its own, and a
# whole level under TSan takes many minutes.
skip='^ObjectiveLevelTest\.'
# The programs that hold the tests above; a threaded part tested in another program adds it here.
read -r -a programs <<<"${SKYSHIFT_TSAN_PROGRAMS:-engine_tests services_tests promo_tests e2e_tests window_tests sound_tests}"
# A tree left from another configuration has given false reports: always start from clean.
rm -rf build-tsan
# -O1 with line tables only builds in half the time of -O2 -g and still names file and line
# in every report.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DSKYSHIFT_TSAN=ON -DSKYSHIFT_UNITY_BUILD=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-tsan --parallel "$jobs" --target skyshift "${programs[@]}"
cd build-tsan
# Mesa's llvmpipe (the windowed runs' driver) is not built with TSan, so the locks between its
# render threads are hidden and every windowed run reports races inside swrast_dri.so; with
# no render threads it draws on the calling thread and only our own threads are checked.
export LP_NUM_THREADS=0
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/../tests/sanitizers/tsan.supp" \
    ctest --output-on-failure --parallel "$jobs" -R "$tests" -E "$skip"
