// ./bench: the frame-cost benchmarks, then each figure beside its goal.
//   skyshift_bench [--smoke] [Google Benchmark options, e.g. --benchmark_filter=Coins]
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "figures.hpp"
#include "registration.hpp"

namespace {

using bench::figure;

// One row of the closing table. The figure is held as a function, not a value, so it is looked up
// when the table is printed; an empty result means that its benchmark did not run.
struct Goal {
    std::string what;
    std::function<std::optional<double>()> measured;
    double limit;
    bool atLeast; // the figure must reach the limit rather than stay under it
    const char* unit;
};

// Empty when either figure is missing, as when a filter left one of the two benchmarks out, or
// when the divisor is not positive. 30 against 20 gives 1.5.
std::optional<double> ratio(const std::string& a, const std::string& b) {
    const auto x = figure(a), y = figure(b);
    if (!x || !y || *y <= 0.0) return std::nullopt;
    return *x / *y;
}

// Unlike a ratio this may come out negative, which then meets any "at most" goal with a positive
// limit.
std::optional<double> difference(const std::string& a, const std::string& b) {
    const auto x = figure(a), y = figure(b);
    if (!x || !y) return std::nullopt;
    return *x - *y;
}

// `by` is a plain function pointer, so the conversions passed in have to be lambdas without
// captures.
std::optional<double> scaled(const std::string& name, double (*by)(double)) {
    const auto x = figure(name);
    if (!x) return std::nullopt;
    return by(*x);
}

// The names here must match, letter for letter, those the benchmarks hand to record(): a figure
// with no record shows up as "not run", not as an error.
std::vector<Goal> goals(const bench::Sizes& sizes) {
    // The coin counts are part of the names, so they follow the sizes in use: "coins.100.frame.us"
    // at full size, "coins.10.frame.us" in a smoke run.
    const std::string few = "coins." + std::to_string(sizes.fewCoins) + ".frame.us";
    const std::string many = "coins." + std::to_string(sizes.manyCoins) + ".frame.us";
    // The prefix goes straight in front, with no dot: "stillcoins.100.frame.us".
    const std::string fewStill = "still" + few;
    const std::string manyStill = "still" + many;
    // Fields are given by position: text, figure, limit, atLeast, unit. Lambdas that use the names
    // built above capture them by copy, because those strings are gone once this function returns.
    // For the "times real time" row, a 60 Hz frame lasts about 16,667 us, so a ride frame of 5.5
    // us comes to about 3,030 times, just over its limit of 3,000.
    return {
        {"engine step, components with an update vs a bare virtual loop", [] { return ratio("engine.updates.ns", "bare.loop.ns"); }, 1.5, false, "x"},
        {"engine step, components without per-frame steps", [] { return scaled("engine.idle.ns", [](double ns) { return ns / 1e3; }); }, 5.0, false, "us"},
        {"gameplay frame, many extra coins vs few (the game's spinning coin)", [=] { return ratio(many, few); }, 1.3, false, "x"},
        {"gameplay frame, many still extra coins vs few", [=] { return ratio(manyStill, fewStill); }, 1.3, false, "x"},
        {"exit with many extra coins", [] { return figure("coins.exit.ms"); }, 50.0, false, "ms"},
        {"busiest gameplay frame (ride through a layout), processor time", [] { return figure("ride.busiest.ms"); }, 1.0, false, "ms"},
        {"headless career ride, times real time", [] { return scaled("ride.frame.us", [](double us) { return 1e6 / 60.0 / us; }); }, 3000.0, true, "x"},
        {"headless career ride, per 60 Hz frame", [] { return figure("ride.frame.us"); }, 5.5, false, "us"},
        {"gameplay scene load", [] { return figure("load.gameplay.ms"); }, 50.0, false, "ms"},
        {"menu-to-level switch", [] { return figure("load.menu_to_level.ms"); }, 50.0, false, "ms"},
        {"slowest frame around the switches", [] { return figure("load.slowest_frame.ms"); }, 100.0, false, "ms"},
        {"gameplay scene load to its first physics steps (0.1 s)", [] { return figure("ride.load.gameplay.ms"); }, 50.0, false, "ms"},
        {"menu-to-level switch to its first physics steps (0.1 s)", [] { return figure("ride.load.menu_to_level.ms"); }, 50.0, false, "ms"},
        {"slowest frame of those switches", [] { return figure("ride.load.slowest_frame.ms"); }, 100.0, false, "ms"},
        {"frame writing a preference, extra at the 99th percentile", [] { return difference("prefs.write.p99.ms", "prefs.quiet.p99.ms"); }, 0.2, false, "ms"},
        {"windowed frame at the default quality, 99th percentile (Xvfb, llvmpipe)", [] { return figure("window.q6.p99.ms"); }, 16.7, false, "ms"},
        {"windowed race with its opponents, 99th percentile (Xvfb, llvmpipe)", [] { return figure("window.busy.race.p99.ms"); }, 16.7, false, "ms"},
        {"windowed chase with its agents, 99th percentile (Xvfb, llvmpipe)", [] { return figure("window.busy.chase.p99.ms"); }, 16.7, false, "ms"},
        {"windowed free ride with the coin field, 99th percentile (Xvfb, llvmpipe)", [] { return figure("window.busy.freeride.p99.ms"); }, 16.7, false, "ms"},
        {"windowed level 7 at Low, median (Xvfb, llvmpipe)", [] { return figure("window.level7.q1.median.ms"); }, 8.0, false, "ms"},
        {"windowed level 7 at Medium, median (Xvfb, llvmpipe)", [] { return figure("window.level7.q3.median.ms"); }, 16.7, false, "ms"},
        {"windowed level 7 at High, median (Xvfb, llvmpipe)", [] { return figure("window.level7.q6.median.ms"); }, 33.0, false, "ms"},
        {"windowed race at Low, median (Xvfb, llvmpipe)", [] { return figure("window.race.q1.median.ms"); }, 8.0, false, "ms"},
        {"windowed race at Medium, median (Xvfb, llvmpipe)", [] { return figure("window.race.q3.median.ms"); }, 16.7, false, "ms"},
        {"windowed race at High, median (Xvfb, llvmpipe)", [] { return figure("window.race.q6.median.ms"); }, 33.0, false, "ms"},
        {"race with its opponents, frame at the 99th percentile", [] { return figure("busy.race.p99.ms"); }, 1.0, false, "ms"},
        {"chase with its agents, frame at the 99th percentile", [] { return figure("busy.chase.p99.ms"); }, 1.0, false, "ms"},
        {"free ride with the whole coin field, frame at the 99th percentile", [] { return figure("busy.freeride.p99.ms"); }, 1.0, false, "ms"},
        {"sound of a career ride, mixed and recorded, per 60 Hz frame", [] { return figure("sound.frame.us"); }, 100.0, false, "us"},
        {"sound of a career ride, frame at the 99th percentile", [] { return figure("sound.p99.us"); }, 250.0, false, "us"},
        {"recording a replay, per frame of busy hands", [] { return figure("recording.frame.us"); }, 1.0, false, "us"},
        {"replay file of that play in the window, per minute", [] { return figure("recording.kb_per_minute"); }, 50.0, false, "KB"},
        {"ghost of a career ride, recording and riding, per frame", [] { return figure("ghost.frame.us"); }, 1.0, false, "us"},
        {"ghost file of a career ride, per minute", [] { return figure("ghost.kb_per_minute"); }, 100.0, false, "KB"},
    };
}

void printGoals(const bench::Sizes& sizes) {
    std::printf("\n%-60s %12s %12s  %s\n", "figure", "measured", "goal", "");
    int missed = 0, ran = 0, notRun = 0;
    for (const Goal& goal : goals(sizes)) {
        // Asked for once per row, so the verdict and the printed number come from the same value.
        const auto value = goal.measured();
        char limit[32];
        std::snprintf(limit, sizeof limit, "%s %g %s", goal.atLeast ? ">=" : "<=", goal.limit, goal.unit);
        // A row without a figure counts neither as met nor as missed; it is left out of `ran`, so
        // the summary speaks only of goals that have a measurement.
        if (!value) {
            std::printf("%-60s %12s %12s  %s\n", goal.what.c_str(), "-", limit, "not run");
            ++notRun;
            continue;
        }
        ++ran;
        // Both directions include the limit itself: exactly 50 ms meets a goal of "<= 50 ms". The
        // comparison uses the full value, while the table shows three significant digits, so 50.04
        // prints as 50 and still misses.
        const bool met = goal.atLeast ? *value >= goal.limit : *value <= goal.limit;
        missed += met ? 0 : 1;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.3g %s", *value, goal.unit);
        std::printf("%-60s %12s %12s  %s\n", goal.what.c_str(), shown, limit, met ? "met" : "MISSED");
    }
    // A smoke run prints its rows like any other, then this note in place of the totals.
    if (sizes.smoke) std::printf("(smoke run: small sizes, one iteration each; the figures mean nothing)\n");
    else if (ran == 0) std::printf("no goal ran (%d not run)\n", notRun);
    else std::printf("%d of the %d goals that ran missed, %d not run\n", missed, ran, notRun);
}

} // namespace

// Runs in a strict order: split the options, settle the sizes, register, run, then print the
// table, which can only show what the run has recorded.
int main(int argc, char** argv) {
    bench::Sizes sizes;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // Kept from Google Benchmark, which would report it as an unrecognized argument. The
        // program name at index 0 passes through, since the library expects it first.
        if (std::strcmp(argv[i], "--smoke") == 0) sizes.smoke = true;
        else args.push_back(argv[i]);
    }
    // Replaces the whole struct by position: 100 components, 10 and 100 coins, half a second of
    // riding, 5 preference frames and half a second of busy play. A field added to Sizes has to
    // keep this order in step.
    if (sizes.smoke) sizes = {true, 100, 10, 100, 0.5, 5, 0.5};
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize() has taken out the options it knows and lowered `count`; anything left besides
    // the program name ends the run with exit code 2.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    bench::registerDispatchBenchmarks(sizes);
    bench::registerGameplayBenchmarks(sizes);
    bench::registerWindowBenchmarks(sizes);
    bench::registerBusyLevelBenchmarks(sizes);
    bench::registerSoundBenchmarks(sizes);
    bench::registerSceneLoadBenchmarks(sizes);
    bench::registerRecordingBenchmarks(sizes);
    benchmark::RunSpecifiedBenchmarks();
    bench::releaseGameplayWorlds();
    benchmark::Shutdown();
    printGoals(sizes);
    // Missed goals do not change the exit code; they show only in the table.
    return 0;
}
