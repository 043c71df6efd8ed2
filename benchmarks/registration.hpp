#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "figures.hpp"

namespace bench {

// A smoke run takes each benchmark once.
inline benchmark::internal::Benchmark* configure(benchmark::internal::Benchmark* b, const Sizes& sizes) {
    b->Unit(benchmark::kMicrosecond);
    if (sizes.smoke) b->Iterations(1);
    return b;
}

void registerDispatchBenchmarks(const Sizes& sizes);
void registerGameplayBenchmarks(const Sizes& sizes);
void registerBusyLevelBenchmarks(const Sizes& sizes);
void releaseGameplayWorlds(); // before the game's statics go
void registerWindowBenchmarks(const Sizes& sizes); // runs the real game under xvfb-run
void registerSoundBenchmarks(const Sizes& sizes);
void registerSceneLoadBenchmarks(const Sizes& sizes);
void registerRecordingBenchmarks(const Sizes& sizes); // a replay's recording, per frame and per minute

// The first career level whose layout holds the kind of mission ("race", "chase", ...); 0 if none.
int careerLevelOf(const std::string& kind);

} // namespace bench
