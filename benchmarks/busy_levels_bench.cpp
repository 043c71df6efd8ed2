// The busiest frames of play: a race with its opponents, a chase with its navigation agents,
// and free ride with its whole coin field, each played by the autopilot as a player would.
// What is timed is the engine's step: the game's logic and physics (and the autopilot's look
// at the level, a few rays), without drawing.
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "autopilot/Autopilot.hpp"
#include "autopilot/LevelResult.hpp"
#include "figures.hpp"
#include "game_world.hpp"
#include "play/LevelManger.hpp"
#include "registration.hpp"

namespace bench {

namespace {
constexpr int kSettleFrames = 180;   // objective panel closed, the riders under way
constexpr int kLastCareerLevel = 10;

std::unique_ptr<GameWorld> playedWorld(const std::string& mode, int level) {
    auto world = std::make_unique<GameWorld>(GameWorld::Options{});
    auto& prefs = world->engine().prefs();
    prefs.setString("Mode", mode);
    prefs.setInt("LEVEL", level);
    prefs.setInt("SELECTEDPlayer", 0);
    prefs.flush();
    skyshift::Autopilot::install(world->engine(), {});
    world->engine().loadScene(kGameplayScene);
    world->frame();
    world->frame();
    return world;
}

} // namespace

// The career level whose layout holds the kind of mission, found by loading them in turn.
int careerLevelOf(const std::string& kind) {
    static std::map<std::string, int> found;
    if (auto known = found.find(kind); known != found.end()) return known->second;
    int level = 0;
    for (int candidate = 1; candidate <= kLastCareerLevel && level == 0; ++candidate) {
        auto world = playedWorld("CareerMode", candidate);
        LevelManger* manager = LevelManger::instance;
        if (!manager) continue;
        const auto index = static_cast<std::size_t>(manager->currentLevel);
        if (index < manager->Levels.size() && manager->Levels[index] &&
            skyshift::LevelResult::missionKind(*manager->Levels[index]) == kind)
            level = candidate;
    }
    return found[kind] = level;
}

namespace {

void busyFrames(benchmark::State& state, std::string kind, int frames) {
    const bool freeRide = kind == "free ride";
    const int level = freeRide ? 1 : careerLevelOf(kind);
    if (level == 0) {
        state.SkipWithError(("no career level holds a " + kind).c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        auto world = playedWorld(freeRide ? "free" : "CareerMode", level);
        for (int i = 0; i < kSettleFrames; ++i) world->frame();
        times.clear();
        double total = 0.0;
        for (int i = 0; i < frames; ++i) {
            const double seconds = world->frame();
            times.push_back(seconds);
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    std::string name = kind == "free ride" ? "freeride" : kind;
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(std::max<std::size_t>(times.size(), 1));
    record("busy." + name + ".frame.us", mean * 1e6);
    record("busy." + name + ".p99.ms", percentile99(times) * 1e3);
    state.counters["level"] = level;
}
} // namespace

void registerBusyLevelBenchmarks(const Sizes& sizes) {
    const int frames = static_cast<int>(sizes.busySeconds * 60.0);
    for (const char* kind : {"race", "chase", "free ride"})
        configure(benchmark::RegisterBenchmark((std::string("BusyFrames/") + kind).c_str(), busyFrames, std::string(kind), frames),
                  sizes)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(sizes.smoke ? 1 : 3);
}

} // namespace bench
