/*
 * Steps the engine through a fixed number of equal frames in a plain loop and performs the timed
 * actions of an input script on the way. Each pass performs the actions that are due, steps the
 * engine, calls the optional afterFrame hook, stops on a quit request and, at intervals, logs
 * where a watched object is.
 */
#include "engine/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/run_recording.hpp"

namespace eng {

namespace {
struct Sighting {
    Vec3 position{0.f};
    double gameTime = -1.0; // none yet
};

void reportWatched(Engine& engine, const std::string& tag, Sighting& last) {
    GameObject* watched = engine.findWithTag(tag);
    if (!watched) return;
    const Vec3 p = watched->transform().position();
    const double now = engine.time().time();
    // Straight-line distance since the last sighting over game time: 5 m in 1 s prints as 18 km/h.
    // The first sighting, or a game clock that has not moved on, gives 0 instead of a division by
    // zero.
    const double speed =
        last.gameTime >= 0.0 && now > last.gameTime ? glm::length(p - last.position) / (now - last.gameTime) * 3.6 : 0.0;
    char line[200];
    std::snprintf(line, sizeof line, "watch: %s at (%.1f, %.1f, %.1f), %.0f km/h, game time %.1f s, time scale %g",
                  watched->path().c_str(), p.x, p.y, p.z, speed, now, engine.time().timeScale());
    engine.log().info(line);
    last = {p, now};
}
} // namespace

void runHeadless(Engine& engine, const HeadlessRun& run) {
    const double frameSeconds = 1.0 / run.framesPerSecond;
    long long total = 0;
    if (run.frames) total = *run.frames;
    else if (run.seconds) total = static_cast<long long>(std::llround(*run.seconds * run.framesPerSecond));
    // One report per second of stepped frames, 60 frames at 60 fps. A rate below 0.5 would round
    // to 0 and break the modulo below.
    const long long framesPerReport = std::max(1LL, std::llround(run.framesPerSecond));
    Sighting watched;
    std::size_t next = 0;
    for (long long frame = 0; frame < total; ++frame) {
        // The small addition absorbs rounding, so that an action at 0.5 s and 60 fps runs on frame
        // 30 and not one frame late.
        const double now = static_cast<double>(frame) * frameSeconds + 1e-9;
        {
            const RunRecorder::PlayerTurn turn(engine);
            // The index only moves forward, so the actions must be sorted by time, as
            // parseInputScript leaves them.
            while (next < run.actions.size() && run.actions[next].seconds <= now)
                performAction(engine, run.actions[next++], run.inputFile);
        }
        engine.step(frameSeconds);
        if (run.afterFrame) run.afterFrame(frameSeconds);
        if (engine.application().quitRequested()) break;
        if (!run.watchTag.empty() && (frame + 1) % framesPerReport == 0)
            reportWatched(engine, run.watchTag, watched);
    }
}

} // namespace eng
