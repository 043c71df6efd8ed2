#include "engine/headless_runner.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace eng {

void runHeadless(Engine& engine, const HeadlessRun& run) {
    const double frameSeconds = 1.0 / run.framesPerSecond;
    long long total = 0;
    if (run.frames) total = *run.frames;
    else if (run.seconds) total = static_cast<long long>(std::llround(*run.seconds * run.framesPerSecond));
    std::size_t next = 0;
    for (long long frame = 0; frame < total; ++frame) {
        const double now = static_cast<double>(frame) * frameSeconds + 1e-9;
        while (next < run.actions.size() && run.actions[next].seconds <= now)
            performAction(engine, run.actions[next++], run.inputFile);
        engine.step(frameSeconds);
    }
}

} // namespace eng
