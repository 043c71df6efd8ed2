/*
 * Runs the main loop for any host: take events, perform due actions, step the engine, then sound,
 * draw and pace. The host ends it by refusing events, giving no frame length or naming the last
 * frame.
 */
#include "engine/run/frame_driver.hpp"

#include "engine/engine.hpp"
#include "engine/run/run_recording.hpp"

namespace eng {

void FrameHost::perform(const ScriptAction& action) { performAction(engine_, action, inputFile_); }

void driveFrames(FrameHost& host) {
    Engine& engine = host.engine();
    for (long long frame = 0;; ++frame) {
        double seconds = 0.0;
        {
            // The turn closes before engine.step(), so only what happens inside this block is
            // noted as the player's doing.
            const RunRecorder::PlayerTurn turn(engine);
            if (!host.takeEvents()) return;
            const std::optional<double> length = host.frameLength(frame);
            if (!length) return;
            seconds = *length;
            host.replayActions(frame);
            const double due = host.scriptTime(frame);
            while (host.nextAction_ < host.actions_.size() && host.actions_[host.nextAction_].seconds <= due)
                host.perform(host.actions_[host.nextAction_++]);
        }
        engine.step(seconds);
        host.sound(seconds);
        const bool last = host.lastFrame(frame, seconds);
        host.draw(frame, last);
        host.pace();
        if (last || engine.application().quitRequested()) return;
    }
}

} // namespace eng
