// The game's frames: a scene with many coins, a career ride, scene switches and preference writes.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "figures.hpp"
#include "game_world.hpp"
#include "registration.hpp"

namespace bench {

namespace {
// Two seconds at 60 Hz, stepped before a standing world is handed out, so that measured frames
// show steady riding.
constexpr int kSettleFrames = 120; // the countdown and the first landing on the wheels

// Only asks for the gameplay scene: the switch happens in the caller's first frame(), which is
// therefore far from a normal one and has to be timed apart or thrown away.
std::unique_ptr<GameWorld> careerWorld(int extraCoins, bool persistentStore = false, bool stillCoins = false) {
    auto world = std::make_unique<GameWorld>(
        GameWorld::Options{.extraCoins = extraCoins, .stillCoins = stillCoins, .persistentStore = persistentStore});
    world->chooseCareer();
    world->engine().loadScene(kGameplayScene);
    return world;
}

// Worlds stay between the runs that settle a benchmark's iteration count: building one with
// ten thousand coins is not what is measured.
std::map<std::pair<int, bool>, std::unique_ptr<GameWorld>> standingWorlds;

// Builds and settles a world on the first call for a pair of coin count and stillness, then hands
// back the same one, further along its ride. The reference holds until releaseGameplayWorlds
// clears the map; adding other worlds does not move it.
GameWorld& standingWorld(int extraCoins, bool still) {
    // Indexing adds an empty pointer for a new pair, and `world` refers to that slot, so the
    // assignment below fills the map itself.
    auto& world = standingWorlds[{extraCoins, still}];
    if (!world) {
        world = careerWorld(extraCoins, false, still);
        for (int i = 0; i < kSettleFrames; ++i) world->frame();
    }
    return *world;
}

// One iteration is one frame of a world that rides on between calls. The recorded figure is the
// mean: 0.5 s over 250 iterations gives 2000 us.
void coinsFrame(benchmark::State& state, int coins, bool still) {
    GameWorld& world = standingWorld(coins, still);
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = world.frame();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    record((still ? "stillcoins." : "coins.") + std::to_string(coins) + ".frame.us",
           total * 1e6 / static_cast<double>(state.iterations()));
}

// Every iteration needs a world of its own, because exit() tears the engine down. Only the exit is
// reported as time, and the slowest one is recorded.
void exitWithCoins(benchmark::State& state, int coins) {
    double worst = 0.0;
    for (auto _ : state) {
        auto world = careerWorld(coins);
        // Makes the pending scene switch, so that the coins exist when the exit is timed.
        world->frame();
        const double seconds = world->exit();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    record("coins.exit.ms", worst * 1e3);
}

// Full throttle down the layout from the start, through its coins and rings.
void careerRide(benchmark::State& state, double rideSeconds) {
    const int frames = static_cast<int>(rideSeconds * 60.0);
    // Overwritten by each ride, so the recorded mean is the last ride's, while the busiest figures
    // below are peaks over all the rides.
    double perFrame = 0.0;
    double busiest = 0.0;     // processor time on the game's thread
    double busiestWall = 0.0; // with whatever else the machine ran meanwhile
    int busiestFrame = 0;
    for (auto _ : state) {
        auto world = careerWorld(0);
        world->frame(); // the scene switch, measured on its own
        double total = 0.0;
        for (int i = 0; i < frames; ++i) {
            // Half a second in; the throttle then stays pressed until this world is dropped.
            if (i == 30) world->engine().input().press("throttle");
            const double seconds = world->frame();
            total += seconds;
            // The two peaks are kept apart and may come from different frames; busiestFrame
            // follows the processor time.
            busiestWall = std::max(busiestWall, seconds);
            if (world->lastFrameCpu() > busiest) {
                busiest = world->lastFrameCpu();
                busiestFrame = i + 2; // counting the switch as frame 1
            }
        }
        state.SetIterationTime(total);
        perFrame = total / frames;
    }
    record("ride.frame.us", perFrame * 1e6);
    record("ride.busiest.ms", busiest * 1e3);
    record("ride.busiest.wall.ms", busiestWall * 1e3);
    state.counters["busiest_frame"] = busiestFrame;
    state.counters["busiest_wall_ms"] = busiestWall * 1e3;
}

// Times the frame right after each loadScene, since that frame carries out the switch. Each
// iteration starts from a new world, so the first load is always one from nothing and the second
// comes from the menu.
void sceneSwitches(benchmark::State& state) {
    double load = 0.0;
    double menuToLevel = 0.0;
    double slowest = 0.0;
    for (auto _ : state) {
        GameWorld world({});
        world.chooseCareer();
        world.engine().loadScene(kGameplayScene);
        const double gameplay = world.frame();
        world.engine().loadScene(kMenuScene);
        // The way back to the menu counts only towards the slowest frame, as do the 30 frames
        // (half a second) after each switch, which catch work put off past the switch itself.
        slowest = std::max(slowest, world.frame());
        for (int i = 0; i < 30; ++i) slowest = std::max(slowest, world.frame());
        world.engine().loadScene(kGameplayScene);
        const double toLevel = world.frame();
        slowest = std::max({slowest, gameplay, toLevel});
        for (int i = 0; i < 30; ++i) slowest = std::max(slowest, world.frame());
        // Only the two switches into gameplay make up the reported time; the recorded figures are
        // the worst of all iterations.
        state.SetIterationTime(gameplay + toLevel);
        load = std::max(load, gameplay);
        menuToLevel = std::max(menuToLevel, toLevel);
    }
    record("load.gameplay.ms", load * 1e3);
    record("load.menu_to_level.ms", menuToLevel * 1e3);
    record("load.slowest_frame.ms", slowest * 1e3);
}

// Alternating frames with and without a coin written to the store on disk.
void preferenceFrames(benchmark::State& state) {
    // One world on the disk store serves all iterations, settled first so that the load does not
    // show in the percentiles.
    auto world = careerWorld(0, true);
    for (int i = 0; i < kSettleFrames; ++i) world->frame();
    std::vector<double> writing;
    std::vector<double> quiet;
    int coins = 0;
    for (auto _ : state) {
        // Counting up gives each write a new value. The call itself is outside both timings: what
        // the frame does about the changed value falls into `wrote`, and the next frame serves as
        // the comparison.
        world->engine().prefs().setInt("COINSEARNED", ++coins);
        const double wrote = world->frame();
        const double still = world->frame();
        writing.push_back(wrote);
        quiet.push_back(still);
        state.SetIterationTime(wrote + still);
    }
    record("prefs.write.p99.ms", percentile99(writing) * 1e3);
    record("prefs.quiet.p99.ms", percentile99(quiet) * 1e3);
}
} // namespace

// Destroys the standing worlds and their engines now instead of at static destruction. References
// from standingWorld dangle afterwards.
void releaseGameplayWorlds() { standingWorlds.clear(); }

// configure runs first, so a Unit or Iterations chained after it replaces what it set.
void registerGameplayBenchmarks(const Sizes& sizes) {
    for (bool still : {false, true})
        for (int coins : {sizes.fewCoins, sizes.manyCoins}) {
            const std::string name = std::string(still ? "GameplayFrame/StillCoins:" : "GameplayFrame/ExtraCoins:") +
                                     std::to_string(coins);
            // Without a fixed count, a full run lets the library call coinsFrame several times to
            // find one, which is what the standing worlds are for.
            configure(benchmark::RegisterBenchmark(name.c_str(), coinsFrame, coins, still), sizes)->UseManualTime();
        }
    // The count is fixed because each iteration builds a whole world that the manual time leaves
    // out.
    configure(benchmark::RegisterBenchmark("Exit/ExtraCoins", exitWithCoins, sizes.manyCoins), sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sizes.smoke ? 1 : 3);
    configure(benchmark::RegisterBenchmark("CareerRide", careerRide, sizes.rideSeconds), sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sizes.smoke ? 1 : 5);
    configure(benchmark::RegisterBenchmark("SceneSwitches", sceneSwitches), sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sizes.smoke ? 1 : 5);
    configure(benchmark::RegisterBenchmark("PreferenceWriteFrame", preferenceFrames), sizes)
        ->UseManualTime()
        ->Iterations(sizes.smoke ? 1 : sizes.preferenceFrames);
}

} // namespace bench
