#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input_script.hpp"
#include "engine/run_recording.hpp"

namespace eng {

class Engine;

// The window cannot be opened (no display, no OpenGL 3.3): the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowedRun {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    double frameCap = 0.0;                   // frames per second at most; 0 = no cap
    // With a fixed rate every frame advances exactly 1/rate seconds, however long it took to
    // draw, so scripted runs repeat; without, frames follow the clock.
    std::optional<double> fixedFramesPerSecond;
    std::optional<long long> frames;         // run this long, then return
    std::optional<double> seconds;
    std::vector<ScriptAction> actions;       // as the headless runner plays them
    std::string inputFile;
    std::string screenshot;                  // PNG of the last frame, when set
    std::filesystem::path fontFile;          // the interface's TrueType font; empty: ImGui's own
    std::function<void(double seconds)> afterFrame; // when set: after each frame, with its length (sound)
    // A recorded run to show instead of the player's input: each frame does what was recorded
    // and steps by the recorded step, at the pace it was recorded, until the recording ends. The
    // player's keys, mouse and touch are not read meanwhile; the window can still be closed.
    const RunRecording* replay = nullptr;
    std::string replayName; // the file, for the log
};

// Opens the window and runs the engine's frame loop in it until the window is closed or the
// given time is up: drawing, the interface, keyboard, mouse, touch and gamepads.
// Throws WindowError when no window can be had, and std::runtime_error after the run when a
// screenshot could not be written.
void runWindowed(Engine& engine, const WindowedRun& run);

} // namespace eng
