#!/usr/bin/env bash
# Builds the test suite with the address and undefined-behaviour sanitizers into a clean
# build-asan/ and runs the tests that exercise memory: every in-process test (engine, physics,
# loaders, stores, the game's components), the end-to-end runs of every scene, one career level
# of each mission kind, the recorded mixes, and a sample of the windowed runs, one of each kind
# of screen. Any report fails the run. Leaks inside third-party libraries are ignored
# as listed in tests/sanitizers/lsan.supp. SKYSHIFT_JOBS limits parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# Rebuilds are quick when ccache is there.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${SKYSHIFT_JOBS:-$(nproc)}"

# The windowed tests draw the same renderer again and again with llvmpipe, which is not
# instrumented: their suites are left out but for the sample below.
windowed='^ScreenshotTest\.|^MissionScreenshotTest\.|^AdScreensTest\.|^PromotionScreensTest\.|^KeyboardTest\.|^WindowTest\.|^WindowSoundTest\.|^ReplayWindowTest\.'
# Rides that replay whole levels only to read their state every frame or two: under ASan their
# dumps (a megabyte of JSON each, written and read back), not the game, are most of the step,
# and the career rides (CareerLevelTest) run the same levels through the same code at a
# fraction of it.
snapshot_rides='^Endings/LevelEndTest\.|^FastAndSlow/RaceRiddenToTheEnd\.|^RaceLevelTest\.AnIdlePlayerIsNeither'
snapshot_rides+='|^ObjectiveLevelTest\.TheIntroRunsThen|^FlightTest\.ClimbsBoostsOnlyWhileHeld'
snapshot_rides+='|^CheckpointLevelTest\.TheCountdownLeavesACarefulRider|^PassengerLevelTest\.WaitingBoardsThePassenger'
# Suites that ride every career level the same way: under ASan one level of each mission kind
# (levels 1-6: checkpoints, passenger, flight, race, chase, objectives) on vehicle 0 finds what
# the rest would, as the rest run the same code on other layouts; all of them run in ./test.
repeats='^EveryLevel/CareerLevelTest\..*/Level[7-9]Vehicle|^EveryLevel/CareerLevelTest\..*/Level10Vehicle'
repeats+='|^EveryLevel/CareerLevelTest\..*Vehicle9|^EveryLevel/CareerLevelTest\..*At25Hz'
repeats+='|^EveryCareerLevel/RideStarsTest\..*/Level[1-35-9] |^EveryCareerLevel/RideStarsTest\..*/Level10 '
repeats+='|^LevelNumbers/LevelBeyondTenTest\..*/Level1[2-9] |^LevelNumbers/LevelBeyondTenTest\..*/Level2[0-9] '
repeats+='|^EveryCareerLevel/LevelCameraTest\..*/Level[2-46-9] |^EveryCareerLevel/LevelCameraTest\..*/Level10 '
# CMake's regular expressions hold at most nine groups, and a longer one matches nothing without
# a word: the patterns above use none. A parameterised test's name ends in its parameter and a
# space before the "# GetParam()" note.
# The gameplay scene, a level's mission panels, the menu with its banner, downloaded icons.
windowed_sample='^(ScreenshotTest\.FirstSecondsShowTheBikeOnTheRoadBetweenSkyAndGround|MissionScreenshotTest\.ObjectivePanelAndTheIntroBannerOpenTheLevel|AdScreensTest\.MenuShowsTheBannerAtTheBottomAndTheToastAboveIt|PromotionScreensTest\.)'

# A tree left from another configuration has given false reports: always start from clean.
rm -rf build-asan
# -O1 with line tables only builds in half the time of -O2 -g and still names file and line
# in every report. The tree is built once: the game's libraries and each test program compile
# in batches (unity builds, cmake/UnityBuild.cmake).
# The tree is clang's with the fuzzers' coverage (-DSKYSHIFT_FUZZ=ON): the libFuzzer targets are
# built in it too, and `SKYSHIFT_FUZZ_TREE=build-asan scripts/fuzz.sh` runs them without a
# third build of the game.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DSKYSHIFT_FUZZ=ON -DSKYSHIFT_UNITY_BUILD=ON -DSKYSHIFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$jobs"
# Mesa unloads its driver when the window closes, before the leak check: the blocks only the
# driver pointed at then look leaked, with frames no suppression can name. Nothing is
# unloaded in this run (ASan would rather come first in the preload list; it need not).
cc -shared -fPIC -O2 -Wall -Wextra -o build-asan/keep_libraries_loaded.so tests/sanitizers/keep_libraries_loaded.c
cd build-asan
# The windowed runs draw with llvmpipe; two render threads each keep many of them affordable.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export LD_PRELOAD="$root/build-asan/keep_libraries_loaded.so"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
ctest --output-on-failure --parallel "$jobs" -E "$windowed|$snapshot_rides|$repeats"
ctest --output-on-failure --parallel "$jobs" -R "$windowed_sample"
