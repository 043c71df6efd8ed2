// Switching to the gameplay scene until it can be ridden: the frame that builds the scene and
// the first physics steps after it, which build the world's colliders (the terrain among them).
#include <algorithm>

#include <benchmark/benchmark.h>

#include "figures.hpp"
#include "game_world.hpp"
#include "registration.hpp"

namespace bench {

namespace {
// 0.1 s at 60 Hz: physics steps every 0.02 s, so its first steps fall inside.
constexpr int kFramesToRide = 6;

struct Switch {
    double total = 0.0;   // seconds, the switch frame and the frames to the ride
    double slowest = 0.0; // seconds, the slowest of them
    double cpu = 0.0;     // processor seconds of the total, without what else the machine ran
};

Switch switchToGameplay(GameWorld& world) {
    world.engine().loadScene(kGameplayScene);
    Switch measured;
    for (int i = 0; i < kFramesToRide; ++i) {
        const double seconds = world.frame();
        measured.total += seconds;
        measured.slowest = std::max(measured.slowest, seconds);
        measured.cpu += world.lastFrameCpu();
    }
    return measured;
}

void sceneLoadToRide(benchmark::State& state) {
    Switch fromNothing, fromMenu;
    for (auto _ : state) {
        GameWorld world({});
        world.chooseCareer();
        const Switch first = switchToGameplay(world);
        world.engine().loadScene(kMenuScene);
        for (int i = 0; i < kFramesToRide; ++i) world.frame();
        const Switch again = switchToGameplay(world);
        state.SetIterationTime(first.total + again.total);
        fromNothing = {std::max(fromNothing.total, first.total), std::max(fromNothing.slowest, first.slowest),
                       std::max(fromNothing.cpu, first.cpu)};
        fromMenu = {std::max(fromMenu.total, again.total), std::max(fromMenu.slowest, again.slowest),
                    std::max(fromMenu.cpu, again.cpu)};
    }
    record("ride.load.gameplay.ms", fromNothing.total * 1e3);
    record("ride.load.menu_to_level.ms", fromMenu.total * 1e3);
    record("ride.load.slowest_frame.ms", std::max(fromNothing.slowest, fromMenu.slowest) * 1e3);
    state.counters["load_cpu_ms"] = fromNothing.cpu * 1e3;
    state.counters["menu_to_level_cpu_ms"] = fromMenu.cpu * 1e3;
}
} // namespace

void registerSceneLoadBenchmarks(const Sizes& sizes) {
    configure(benchmark::RegisterBenchmark("SceneLoadToRide", sceneLoadToRide), sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sizes.smoke ? 1 : 5);
}

} // namespace bench
