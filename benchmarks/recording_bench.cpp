// What recording a replay costs: the recorder's work at the start of each frame while the player's
// hands are busy (as on the busiest levels: throttle, steering, a boost, clicks), and the size of
// the file per minute of such play in the window, whose every frame's step differs. And what the
// ghost costs a frame of a career ride, recording the track and riding the best one, and the
// size of its file per minute.
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/atomic_file.hpp"
#include "engine/run_recording.hpp"
#include "play/GhostRider.hpp"
#include "figures.hpp"
#include "game_world.hpp"
#include "registration.hpp"

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;

// The player's hands in frame `i` on the keyboard, busy: the throttle held, steering changed ten
// times a second, a boost now and then, a button clicked once a second.
void hands(eng::Engine& engine, long i) {
    engine.input().press("throttle");
    if (i % 12 < 6) engine.input().press("left");
    else engine.input().release("left");
    if (i % 90 < 30) engine.input().press("boost");
    else engine.input().release("boost");
    if (i % 60 == 0) {
        const eng::RunRecorder::PlayerTurn turn(engine);
        const auto noted = eng::RunRecorder::note(engine, "click", {"/HUD/Controls/Riding/Fly"});
    }
}

void recordingFrames(benchmark::State& state, long frames) {
    for (auto _ : state) {
        BareEngine bare;
        eng::Engine& engine = bare.engine();
        auto recorder = std::make_shared<eng::RunRecorder>(engine, eng::RunRecording{}, std::filesystem::path());
        engine.setService(recorder);
        double spent = 0.0;
        for (long i = 0; i < frames; ++i) {
            hands(engine, i);
            const auto start = Clock::now();
            recorder->frameStarts((16'667.0 + static_cast<double>(i % 7)) / 1e6); // a window's uneven steps, whole microseconds
            spent += std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(spent);
        record("recording.frame.us", spent * 1e6 / static_cast<double>(frames));
        const double minutes = static_cast<double>(frames) / 60.0 / 60.0;
        record("recording.kb_per_minute", static_cast<double>(eng::formatRecording(recorder->recording()).size()) / 1024.0 / minutes);
        engine.setService<eng::RunRecorder>(nullptr);
    }
}
// The ghost's own work in each frame of a ride at full throttle: timed around its step, which
// the engine is kept from calling itself.
double ghostRide(GameWorld& world, int frames) {
    world.engine().loadScene(kGameplayScene);
    world.frame(); // the scene switch; the ghost starts in it
    GhostRider* ghost = GhostRider::instance;
    if (!ghost) throw std::runtime_error("the gameplay scene has no GhostRider");
    ghost->setEnabled(false);
    double spent = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (i == 30) world.engine().input().press("throttle");
        world.frame();
        const auto start = Clock::now();
        ghost->lateUpdate();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    world.engine().input().release("throttle");
    return spent / frames;
}

void ghostFrames(benchmark::State& state, int frames) {
    for (auto _ : state) {
        GameWorld world({.persistentStore = true});
        world.chooseCareer(1, 0);
        const double recording = ghostRide(world, frames);
        const GhostTrack& track = GhostRider::instance->ride();
        const std::string bytes = formatGhost(track);
        const double minutes = track.samples.back().seconds / 60.0;
        const auto file = ghostFile(world.engine().dataDir(), 1);
        std::filesystem::create_directories(file.parent_path());
        eng::replaceFileOrThrow(file, bytes, eng::FileDurability::Unflushed);
        const double racing = ghostRide(world, frames); // recording again, and riding the ghost
        if (!GhostRider::instance->showsGhost()) throw std::runtime_error("the second ride shows no ghost");
        state.SetIterationTime((recording + racing) * frames);
        record("ghost.record.frame.us", recording * 1e6);
        state.counters["recording_only_us"] = recording * 1e6;
        record("ghost.frame.us", racing * 1e6);
        record("ghost.kb_per_minute", static_cast<double>(bytes.size()) / 1024.0 / minutes);
    }
}
} // namespace

void registerRecordingBenchmarks(const Sizes& sizes) {
    const long frames = sizes.smoke ? 600 : 60 * 60 * 5; // five minutes of play
    configure(benchmark::RegisterBenchmark("Recording/BusyHands", recordingFrames, frames), sizes)->UseManualTime();
    const int rideFrames = sizes.smoke ? 300 : 60 * 20; // level 1 is ridden in about 21 s
    configure(benchmark::RegisterBenchmark("Recording/Ghost", ghostFrames, rideFrames), sizes)
        ->UseManualTime()
        ->Iterations(sizes.smoke ? 1 : 3);
}

} // namespace bench
