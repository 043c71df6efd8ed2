// The frame driver both runners share: each step of a frame once, in the frame's order, and
// the ways a run ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/run/frame_driver.hpp"

namespace {

// A runner that writes down each step it is asked for. The engine's step shows as "step"
// through a frame-start hook; the script's clock is the frame's number.
class RecordingHost : public eng::FrameHost {
public:
    // Frame numbers at which the host ends the run. Frames count from 0, so -1 matches none and a
    // case sets just the end it is about.
    struct Ends {
        long long closesAt = -1; // the window closes during this frame's events
        long long timeUpAt = -1; // no length for this frame
        long long lastAt = -1;   // this frame is the run's last
    };
    RecordingHost(eng::Engine& engine, const std::vector<eng::ScriptAction>& actions, Ends ends)
        : FrameHost(engine, actions, "frames.txt"), ends_(ends) {
        // The hook captures this, so the destructor has to remove it; the engine must therefore
        // outlive the host, which is why the test declares the world first.
        hook_ = engine.addFrameStartHook([this] { note("step"); });
    }
    ~RecordingHost() override { engine().removeFrameStartHook(hook_); }

    bool takeEvents() override {
        note("events");
        // False ends the run at once, leaving "events" as the frame's one entry. This call gets no
        // frame number, so it relies on the one pace() left in frame_.
        return frame_ != ends_.closesAt;
    }
    std::optional<double> frameLength(long long frame) override {
        frame_ = frame;
        note("length");
        // Noted before the check, so a run that is out of time still shows "length", and nothing
        // after it.
        if (frame == ends_.timeUpAt) return std::nullopt;
        return 1.0 / 60.0;
    }
    void replayActions(long long) override { note("replay"); }
    double scriptTime(long long frame) const override { return static_cast<double>(frame); }
    void perform(const eng::ScriptAction& action) override {
        note(action.verb);
        // Quitting does not cut the frame short: the expected list still has the engine step,
        // sound, draw and pace of frame 1, and the run stops before the events of frame 2.
        if (action.verb == "quit") engine().application().quit();
    }
    void sound(double) override { note("sound"); }
    bool lastFrame(long long frame, double) override {
        note("last?");
        return frame == ends_.lastAt;
    }
    void draw(long long, bool last) override { note(last ? "draw last" : "draw"); }
    void pace() override {
        note("pace");
        // Counted up here so that the next frame's "events" entry already carries the new number;
        // frameLength() then sets the same value from the driver's argument.
        ++frame_;
    }

    std::vector<std::string> steps;

private:
    void note(const std::string& step) { steps.push_back(std::to_string(frame_) + " " + step); }
    Ends ends_;
    long long frame_ = 0;
    int hook_ = 0;
};

eng::ScriptAction at(double seconds, std::string verb) { return {seconds, std::move(verb), {}, 1}; }

// Builds the entries of one complete frame. Script actions belong after the replay and before the
// engine's step, so that the step already sees their effect.
std::vector<std::string> frame(int n, std::vector<std::string> actions = {}, const std::string& draw = "draw") {
    const std::string f = std::to_string(n) + " ";
    std::vector<std::string> steps{f + "events", f + "length", f + "replay"};
    for (const auto& a : actions) steps.push_back(f + a);
    for (const char* s : {"step", "sound", "last?"}) steps.push_back(f + s);
    steps.push_back(f + draw);
    steps.push_back(f + "pace");
    return steps;
}

// Strings whole frames together; a frame that was broken off is given as a plain list of its
// entries.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(FrameDriver, RunsEachStepOnceInTheFramesOrderUntilTheRunEnds) {
    // Script time equals the frame number, so "second" and "third" both fall due in frame 1 and
    // keep their order, while "late" at 5 is beyond the end of the runs that use this script.
    const std::vector<eng::ScriptAction> script{at(0, "first"), at(1, "second"), at(1, "third"), at(5, "late")};
    struct Case {
        const char* name;
        std::vector<eng::ScriptAction> actions;
        RecordingHost::Ends ends;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"time up before the fourth frame", script, {.timeUpAt = 3},
         join({frame(0, {"first"}), frame(1, {"second", "third"}), frame(2), {"3 events", "3 length"}})},
        {"the second frame is the last", script, {.lastAt = 1},
         join({frame(0, {"first"}), frame(1, {"second", "third"}, "draw last")})},
        {"the window closes in the third frame", script, {.closesAt = 2},
         join({frame(0, {"first"}), frame(1, {"second", "third"}), {"2 events"}})},
        {"the game quits in the second frame", {at(0, "first"), at(1, "quit"), at(2, "never")}, {.timeUpAt = 9},
         join({frame(0, {"first"}), frame(1, {"quit"})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so that a quit requested in one cannot end the next.
        test::HeadlessWorld world;
        RecordingHost host(world.engine(), c.actions, c.ends);
        eng::driveFrames(host);
        EXPECT_EQ(host.steps, c.expected);
    }
}

} // namespace
