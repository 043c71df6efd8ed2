/*
 * Plays a run of equally long frames through driveFrames(), with the number of frames worked out
 * beforehand. The drawing hook serves to log a tagged object's place and speed at regular
 * intervals.
 */
#include "engine/run/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/run/frame_driver.hpp"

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
    // The factor 3.6 turns metres per second into km/h: 10 m in 0.5 s reads 72. A first sighting
    // has nothing to compare with and a stopped game clock would divide by zero, so both read 0.
    const double speed =
        last.gameTime >= 0.0 && now > last.gameTime ? glm::length(p - last.position) / (now - last.gameTime) * 3.6 : 0.0;
    char line[200];
    std::snprintf(line, sizeof line, "watch: %s at (%.1f, %.1f, %.1f), %.0f km/h, game time %.1f s, time scale %g",
                  watched->path().c_str(), p.x, p.y, p.z, speed, now, engine.time().timeScale());
    engine.log().info(line);
    last = {p, now};
}

// No events and no drawing: frames of 1/fps follow each other as fast as the machine allows.
class HeadlessHost : public FrameHost {
public:
    HeadlessHost(Engine& engine, const HeadlessRun& run)
        : FrameHost(engine, run.actions, run.inputFile),
          run_(run),
          frameSeconds_(1.0 / run.framesPerSecond),
          framesPerReport_(std::max(1LL, std::llround(run.framesPerSecond))) {
        // A frame count wins over a duration; 2.5 s at 60 frames per second gives 150. With
        // neither, total_ stays 0 and no frame runs.
        if (run.frames) total_ = *run.frames;
        else if (run.seconds) total_ = static_cast<long long>(std::llround(*run.seconds * run.framesPerSecond));
    }

    std::optional<double> frameLength(long long frame) override {
        if (frame >= total_) return std::nullopt;
        return frameSeconds_;
    }
    // The extra nanosecond keeps an action due exactly on a frame from slipping to the next one
    // when the product rounds slightly low.
    double scriptTime(long long frame) const override { return static_cast<double>(frame) * frameSeconds_ + 1e-9; }
    void sound(double seconds) override {
        if (run_.afterFrame) run_.afterFrame(seconds);
    }
    bool lastFrame(long long frame, double) override { return frame + 1 >= total_; }
    void draw(long long frame, bool) override {
        if (!run_.watchTag.empty() && (frame + 1) % framesPerReport_ == 0) reportWatched(engine(), run_.watchTag, watched_);
    }

private:
    const HeadlessRun& run_;
    double frameSeconds_;
    long long total_ = 0;
    long long framesPerReport_;
    Sighting watched_;
};
} // namespace

void runHeadless(Engine& engine, const HeadlessRun& run) {
    HeadlessHost host(engine, run);
    driveFrames(host);
}

} // namespace eng
