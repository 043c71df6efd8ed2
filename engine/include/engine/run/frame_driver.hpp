#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"

namespace eng {

class Engine;

// What a runner (headless, the window) does at its own steps of a frame. The driver calls them
// in the frame's order; a runner overrides the steps it has.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // The platform's events (keys, pointer, touch, the window closing). False ends the run.
    virtual bool takeEvents() { return true; }
    // The real seconds the frame `frame` (0 first) steps the engine by; none once the run's
    // time is up, which ends it before this frame.
    virtual std::optional<double> frameLength(long long frame) = 0;
    // What a replay recorded for the frame `frame`, done again (a replay only).
    virtual void replayActions(long long /*frame*/) {}
    // The script's clock at the start of the frame: actions at or before it are due.
    virtual double scriptTime(long long frame) const = 0;
    // One due action of the input script.
    virtual void perform(const ScriptAction& action);
    // The sound of the frame just stepped.
    virtual void sound(double /*seconds*/) {}
    // Whether the frame just stepped is the run's last one (the runner counts its time here).
    virtual bool lastFrame(long long frame, double seconds) = 0;
    // Drawing (the window) or what stands for it headless (the log's watch line).
    virtual void draw(long long /*frame*/, bool /*last*/) {}
    // The frame's timing and the wait for the next one.
    virtual void pace() {}

    Engine& engine() { return engine_; }

protected:
    FrameHost(Engine& engine, const std::vector<ScriptAction>& actions, std::string inputFile)
        : engine_(engine), actions_(actions), inputFile_(std::move(inputFile)) {}

private:
    friend void driveFrames(FrameHost& host);
    Engine& engine_;
    const std::vector<ScriptAction>& actions_;
    std::string inputFile_;
    std::size_t nextAction_ = 0;
};

// Runs frames until the host ends the run, the engine is asked to quit or the last frame is
// done. Each frame, in this order:
//  1. the player's turn opens: what the player does until step 4 is recorded for a replay
//  2. the host's events (the window's keys, pointer and touch); a closed window ends the run
//  3. the frame's length; a run whose time is up ends here
//  4. the player's actions: a replay's recorded ones for the frame, then the input script's
//     actions due at the frame's start, in the script's order; the turn closes
//  5. Engine::step by the frame's length (its own order is written beside it)
//  6. sound: the audio output follows what the frame left playing
//  7. drawing (the window: scene, interface, screenshots; headless: the watch line)
//  8. pacing: frame times, the automatic quality, the frame cap
//  9. the run ends after its last frame or once the game asked to quit
void driveFrames(FrameHost& host);

} // namespace eng
