// The sound output's share of a frame: a career ride mixed and recorded through OpenAL's
// loopback device, the way --audio-out runs.
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/sound/audio_output.hpp"
#include "figures.hpp"
#include "game_world.hpp"
#include "registration.hpp"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
// The step handed to the sound output, matching the 60 Hz frame that the world advances by.
constexpr double kFrame = 1.0 / 60.0;

// Steps the game and the sound in turn but times only afterFrame, so the game's own work stays out
// of the figures. A ride of 8 s gives 480 samples.
void soundRide(benchmark::State& state, double rideSeconds) {
    const int frames = static_cast<int>(rideSeconds * 60.0);
    std::vector<double> costs; // seconds per frame
    for (auto _ : state) {
        GameWorld world(GameWorld::Options{});
        world.chooseCareer();
        world.engine().loadScene(kGameplayScene);
        // Declared before `sound`, so the folder is still there when the recording is closed on
        // the way out.
        ScratchDir out;
        auto sound = eng::AudioOutput::openRecording(world.engine(), out.path() / "mix.wav");
        // The scene switch, stepped before sampling begins.
        world.frame();
        // Each ride starts its samples afresh, so the mean and the 99th percentile recorded below
        // describe the last ride only.
        costs.clear();
        for (int i = 0; i < frames; ++i) {
            if (i == 30) world.engine().input().press("throttle");
            world.frame();
            const auto started = Clock::now();
            sound->afterFrame(kFrame);
            costs.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        }
        state.SetIterationTime(std::accumulate(costs.begin(), costs.end(), 0.0));
    }
    // The check keeps a ride too short for a single frame from dividing by zero.
    const double mean = costs.empty() ? 0.0 : std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    record("sound.frame.us", mean * 1e6);
    record("sound.p99.us", percentile99(costs) * 1e6);
}

} // namespace

void registerSoundBenchmarks(const Sizes& sizes) {
    configure(benchmark::RegisterBenchmark("SoundRide", soundRide, sizes.rideSeconds), sizes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(sizes.smoke ? 1 : 3);
}

} // namespace bench
