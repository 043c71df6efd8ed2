#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// How big the benchmarks run: the full sizes of the goals, or small ones that only show the
// benchmarks still build and run (the test suite's smoke run).
struct Sizes {
    bool smoke = false;
    int components = 10'000;
    int fewCoins = 100;
    int manyCoins = 10'000;
    double rideSeconds = 20.0;
    int preferenceFrames = 2'000;
    double busySeconds = 20.0; // of play on each of the busiest levels
};

// Figures the benchmarks measured, by name, for the goal table printed after the run. A
// benchmark runs several times while its iteration count is settled; the last run counts.
void record(const std::string& name, double value);
std::optional<double> figure(const std::string& name);

// The 99th percentile (nearest rank) of `samples`, 0 when there are none.
double percentile99(std::vector<double> samples);

} // namespace bench
