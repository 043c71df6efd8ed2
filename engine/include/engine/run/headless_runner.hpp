#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"

namespace eng {

class Engine;

struct HeadlessRun {
    double framesPerSecond = 60.0;       // simulated real time per frame is 1 / framesPerSecond
    std::optional<long long> frames;     // run this many frames ...
    std::optional<double> seconds;       // ... or this much simulated real time
    std::vector<ScriptAction> actions;   // performed at the start of the first frame at or after their time
    std::string inputFile;               // named in the log lines of the actions
    std::string watchTag;                // when set: once per simulated second, log where the
                                         // first active object with this tag is
    std::function<void(double seconds)> afterFrame; // when set: after each frame, with its length
};

// Runs the frame loop without window (and without sound unless afterFrame plays it), as fast as the machine allows. Throws
// ContentError when a scene cannot be built.
void runHeadless(Engine& engine, const HeadlessRun& run);

} // namespace eng
