// Game time and the time scale, fixed steps, delayed calls by operation name, and routines.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/headless_world.hpp"

using nlohmann::json;

namespace {

std::vector<std::string> heard; // what delayed calls and routines did, outliving their components

// Its methods are reached only through the operation names registered in the fixture, because
// invoke() takes a name and not a function.
class Bell : public eng::Component {
public:
    void ring() { heard.push_back("ring"); }
    void chime() { heard.push_back("chime"); }
    void knock() { heard.push_back("knock"); }
};

class Clockwork : public eng::Component {
public:
    int updates = 0;
    int fixedSteps = 0;
    float fixedDelta = 0.f;
    void update() override { ++updates; }
    void fixedUpdate() override {
        ++fixedSteps;
        // Read inside the fixed step on purpose: here deltaTime() must give the step length of
        // 0.02 s, while after the frame it gives the scaled frame time.
        fixedDelta = engine().time().deltaTime();
    }
};

// Marks the moments of the frame so that a routine's resumption can be placed among them.
class Runner : public eng::Component {
public:
    bool markFrames = false;
    bool repeat = false;
    bool flag = false;
    int refreshes = 0;

    // Reads a field that the scene file fills in, so setting repeat from a test after the first
    // frame would start nothing.
    void start() override {
        if (repeat) startRoutine(refresh());
    }
    void update() override {
        if (markFrames) heard.push_back("update");
    }
    void lateUpdate() override {
        if (markFrames) heard.push_back("late");
    }

    // Two waits of the same length, so a test can tell the end of the first from the end of the
    // second. The text before the first co_await is heard during startRoutine() itself.
    eng::Routine gameWait(float seconds) {
        heard.push_back("begin");
        co_await eng::WaitForSeconds{seconds};
        heard.push_back("resumed");
        co_await eng::WaitForSeconds{seconds};
        heard.push_back("resumed again");
    }
    eng::Routine realWait(float seconds) {
        heard.push_back("begin real");
        co_await eng::WaitForSecondsRealtime{seconds};
        heard.push_back("resumed real");
    }
    eng::Routine nextFrame() {
        heard.push_back("begin");
        co_await eng::NextFrame{};
        heard.push_back("resumed");
    }
    eng::Routine endOfFrame() {
        heard.push_back("begin");
        co_await eng::EndOfFrame{};
        heard.push_back("resumed");
    }
    eng::Routine untilFlag() {
        heard.push_back("begin");
        // The lambda captures the component and reads flag anew at each check, so a test ends the
        // wait just by setting the member.
        co_await eng::WaitUntil{[this] { return flag; }};
        heard.push_back("resumed");
    }
    // Repeats by starting a new routine from within the running one instead of looping. Each link
    // in the chain depends on the wait before it being resumed, so ending one pending wait ends
    // the whole repetition.
    eng::Routine refresh() {
        co_await eng::WaitForSeconds{1.f};
        ++refreshes;
        startRoutine(refresh());
    }
    eng::Routine switchesOwnObjectOff() {
        co_await eng::NextFrame{};
        gameObject().setActive(false);
        // Still heard: switching the object off does not cut the routine short here, it only keeps
        // the next co_await from being resumed.
        heard.push_back("after switching off");
        co_await eng::NextFrame{};
        heard.push_back("never");
    }
    eng::Routine destroysOwnObject() {
        co_await eng::NextFrame{};
        engine().destroy(gameObject());
        // Writes to the global list and touches no member, so the line does not depend on the
        // state of the component after destroy().
        heard.push_back("after destroy");
        co_await eng::NextFrame{};
        heard.push_back("never");
    }
    eng::Routine fails() {
        // The wait moves the throw out of startRoutine() and into a later frame, where no caller
        // in the test could catch it.
        co_await eng::NextFrame{};
        throw std::runtime_error("the track is gone");
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    SchedulingTest() {
        // The list is global and would otherwise carry entries over from an earlier test in the
        // same process.
        heard.clear();
        // Types have to be registered before loadScene(), since the scene names its components by
        // these strings.
        auto& types = world.engine().types();
        types.add<Bell>("Bell").op("Ring", &Bell::ring).op("Chime", &Bell::chime).op("Knock", &Bell::knock);
        types.add<Clockwork>("Clockwork");
        types.add<Runner>("Runner").field("markFrames", &Runner::markFrames).field("repeat", &Runner::repeat);
        world.loadScene("Main", json::array({
            {{"name", "Bell"}, {"components", {{{"type", "Bell"}}}}},
            {{"name", "Clock"}, {"components", {{{"type", "Clockwork"}}}}},
            {{"name", "Runner"}, {"components", {{{"type", "Runner"}}}}},
        }));
        // Brings the components through their first frame before the test body begins. It also
        // means that Clockwork has already counted one update.
        world.frames(1);
    }
    eng::Time& time() { return world.engine().time(); }
    // Looks the component up by path on each call, so after another loadScene() it gives the new
    // scene's Runner. A reference kept from before the load must not be used.
    Runner& runner() { return world.component<Runner>("/Runner"); }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(SchedulingTest, GameTimeAndFixedStepsFollowTheTimeScaleWhileRealTimeGoesOn) {
    struct Case {
        float scale;
        double gameSeconds; // after one real second
        // At scale 1 the accumulator sees 1/60 + 1 = 1.0167 s, which holds 50 whole steps. At 0.5
        // it sees 0.5167 s, which holds 25, and at 0 the 0.0167 s left over is short of a single
        // step. The leftover also keeps the sums away from exact multiples of 0.02, where rounding
        // could cost a step.
        int fixedSteps;     // of 0.02 s; the first frame left 1/60 s in the step accumulator
    };
    for (const Case& c : {Case{1.f, 1.0, 50}, Case{0.5f, 0.5, 25}, Case{0.f, 0.0, 0}}) {
        SCOPED_TRACE(c.scale);
        // A new world for each case, because the time scale and the step accumulator would carry
        // over from the case before.
        test::HeadlessWorld fresh;
        fresh.engine().types().add<Clockwork>("Clockwork");
        fresh.loadScene("Main", json::array({{{"name", "Clock"}, {"components", {{{"type", "Clockwork"}}}}}}));
        fresh.frames(1);
        auto& clock = fresh.component<Clockwork>("/Clock");
        auto& t = fresh.engine().time();
        // Drops what the first frame counted, so that the 60 frames below are measured alone.
        clock.fixedSteps = clock.updates = 0;
        const double game0 = t.time(), real0 = t.realtime();
        t.setTimeScale(c.scale);
        fresh.frames(60);
        EXPECT_NEAR(t.time() - game0, c.gameSeconds, 1e-4);
        EXPECT_NEAR(t.realtime() - real0, 1.0, 1e-9);
        EXPECT_NEAR(t.deltaTime(), c.scale / 60.f, 1e-6f);
        EXPECT_NEAR(t.unscaledDeltaTime(), 1.f / 60.f, 1e-6f);
        EXPECT_EQ(clock.fixedSteps, c.fixedSteps);
        EXPECT_EQ(clock.updates, 60) << "frames go on at any time scale";
        // At scale 0 no fixed step runs and fixedDelta keeps its initial 0, so there is nothing to
        // compare.
        if (c.fixedSteps > 0) {
            EXPECT_FLOAT_EQ(clock.fixedDelta, 0.02f);
        }
    }
}

TEST_F(SchedulingTest, DelayedCallRunsOnceItsGameTimeHasPassedEvenOnAnInactiveObject) {
    const double due = time().time() + 0.5;
    world.component<Bell>("/Bell").invoke("Ring", 0.5f);
    // Twenty frames of 1/60 s make 0.33 s, so the call is still pending when the object is
    // switched off below.
    world.frames(20);
    EXPECT_TRUE(heard.empty());
    world.object("/Bell").setActive(false);
    // The slack of 1e-6 allows for frame times that add up to a hair under the due time. The loop
    // ends after the very frame that reaches it, and the call must have run within that frame.
    while (time().time() < due - 1e-6) {
        EXPECT_TRUE(heard.empty()) << "at " << time().time();
        world.frames(1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"ring"}));
    world.seconds(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SchedulingTest, DelayedCallWaitsWhileTheTimeScaleIsZero) {
    world.component<Bell>("/Bell").invoke("Ring", 0.25f);
    time().setTimeScale(0.f);
    // Two real seconds are eight times the delay, yet none of it is used up: the full 0.25 s must
    // still pass once the scale is back at 1.
    world.seconds(2);
    EXPECT_TRUE(heard.empty());
    time().setTimeScale(1.f);
    world.seconds(0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"ring"}));
}

TEST_F(SchedulingTest, DelayedCallOfADestroyedComponentNeverRuns) {
    world.component<Bell>("/Bell").invoke("Ring", 0.2f);
    world.engine().destroy(world.object("/Bell"));
    world.seconds(1);
    EXPECT_TRUE(heard.empty());
    // Shows that the object is really gone, so the silence above comes from its destruction.
    EXPECT_EQ(world.engine().find("/Bell"), nullptr);
}

TEST_F(SchedulingTest, DelayedCallsDueInOneFrameRunInTheOrderTheyFellDue) {
    auto& bell = world.component<Bell>("/Bell");
    bell.invoke("Chime", 0.3f);
    bell.invoke("Ring", 0.1f);
    bell.invoke("Knock", 0.1f);
    // One frame of 0.333 s passes both due times, 0.1 and 0.3. Chime was scheduled first but comes
    // last, and Ring and Knock, due at the same time, keep the order in which they were scheduled.
    world.frames(1, 1.0 / 3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ring", "knock", "chime"}));
}

TEST_F(SchedulingTest, DelayedCallsScheduledOutOfOrderRunByDueTimeOverSeveralFrames) {
    auto& bell = world.component<Bell>("/Bell");
    bell.invoke("Chime", 0.3f);
    bell.invoke("Ring", 0.1f);
    bell.invoke("Knock", 0.5f);
    bell.invoke("Knock", 0.1f);
    bell.invoke("Chime", 0.2f);
    bell.invoke("Ring", 0.9f);
    // Game time moves on by 0.333 s, past the calls due at 0.1, 0.1, 0.2 and 0.3. Knock at 0.5 and
    // Ring at 0.9 stay pending.
    world.frames(1, 1.0 / 3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ring", "knock", "chime", "chime"}));
    // Due at 0.333 + 0.2 = 0.533 s, so the frame ending at 0.667 s runs Knock (0.5) and then this
    // one, and leaves the Ring of 0.9 for the third frame.
    bell.invoke("Ring", 0.2f); // falls due between the two left
    world.frames(1, 1.0 / 3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ring", "knock", "chime", "chime", "knock", "ring"}));
    world.frames(1, 1.0 / 3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ring", "knock", "chime", "chime", "knock", "ring", "ring"}));
}

TEST_F(SchedulingTest, DelayedCallOfAnUnknownOperationIsLogged) {
    world.component<Bell>("/Bell").invoke("Toll", 0.1f);
    // Looks at the log only well after the due time, so the test leaves open whether the name is
    // checked on scheduling or on running.
    world.seconds(0.5);
    EXPECT_TRUE(world.log().contains("Bell has no operation 'Toll'"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(SchedulingTest, RoutineRunsAtOnceUpToItsFirstWaitThenAfterEachWait) {
    auto& r = runner();
    const double started = time().time();
    r.startRoutine(r.gameWait(0.5f));
    EXPECT_EQ(heard, (std::vector<std::string>{"begin"}));
    while (time().time() < started + 0.5 - 1e-6) {
        EXPECT_EQ(heard.size(), 1u) << "at " << time().time();
        world.frames(1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "resumed"}));
    // The second wait counts from the moment the first one ended, so another half second is
    // needed.
    world.seconds(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "resumed", "resumed again"}));
}

TEST_F(SchedulingTest, EachWaitEndsAtItsMomentOfTheFrame) {
    struct Case {
        const char* name;
        // Makes a new routine for each case, since a finished one cannot be started again.
        std::function<eng::Routine(Runner&)> routine;
        std::vector<std::string> firstFrame; // the frame after the routine started between frames
    };
    const std::vector<Case> cases = {
        {"next frame", [](Runner& r) { return r.nextFrame(); }, {"begin", "update", "resumed", "late"}},
        {"end of frame", [](Runner& r) { return r.endOfFrame(); }, {"begin", "update", "late", "resumed"}},
        {"game seconds", [](Runner& r) { return r.gameWait(0.f); }, {"begin", "update", "resumed", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto& r = runner();
        r.markFrames = true;
        r.startRoutine(c.routine(r));
        world.frames(1);
        EXPECT_EQ(heard, c.firstFrame);
        r.markFrames = false;
        // gameWait() is still in its second wait here, and this ends it before the marks are
        // cleared for another case.
        r.stopAllRoutines();
        world.frames(1);
    }
}

TEST_F(SchedulingTest, WaitUntilEndsInTheFirstFrameItsConditionHolds) {
    auto& r = runner();
    r.startRoutine(r.untilFlag());
    world.frames(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin"}));
    r.flag = true;
    world.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "resumed"}));
}

TEST_F(SchedulingTest, AtTimeScaleZeroOnlyRealTimeWaitsEnd) {
    auto& r = runner();
    time().setTimeScale(0.f);
    r.startRoutine(r.gameWait(0.5f));
    r.startRoutine(r.realWait(0.5f));
    // After 0.4 s neither wait of 0.5 s is over. The next 0.2 s bring real time to 0.6 s and end
    // the real one, while game time has not moved.
    world.seconds(0.4);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "begin real"}));
    world.seconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "begin real", "resumed real"}));
    world.seconds(3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SchedulingTest, RoutineEndsWithItsObjectAndIsNotResumedOnReactivation) {
    auto& r = runner();
    r.startRoutine(r.gameWait(0.2f));
    // Two frames are 0.033 s, well inside the wait of 0.2 s, so the routine is pending when its
    // object goes off.
    world.frames(2);
    world.object("/Runner").setActive(false);
    world.seconds(1);
    world.object("/Runner").setActive(true);
    world.seconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin"}));

    heard.clear();
    world.object("/Runner").setActive(false);
    // gameWait() is called before startRoutine() can refuse it, so the empty list also shows that
    // making a routine runs none of its body.
    r.startRoutine(r.gameWait(0.1f));
    EXPECT_TRUE(heard.empty()) << "a routine does not start on an inactive object";
    EXPECT_TRUE(world.log().contains("/Runner is inactive"));
}

TEST_F(SchedulingTest, RoutineEndsWhenItsObjectIsDestroyed) {
    auto& r = runner();
    r.startRoutine(r.gameWait(0.2f));
    world.engine().destroy(world.object("/Runner"));
    world.seconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin"}));
}

TEST_F(SchedulingTest, RoutineThatSwitchesOffOrDestroysItsOwnObjectRunsToItsNextWaitOnly) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "switch off");
        heard.clear();
        // Loads the scene anew for each pass, because the first pass leaves its Runner switched
        // off.
        world.loadScene("Other", json::array({{{"name", "Runner"}, {"components", {{{"type", "Runner"}}}}}}));
        world.frames(1);
        auto& r = runner();
        r.startRoutine(destroy ? r.destroysOwnObject() : r.switchesOwnObjectOff());
        world.frames(4);
        EXPECT_EQ(heard, (std::vector<std::string>{destroy ? "after destroy" : "after switching off"}));
        // An object that is switched off can still be found by its path, a destroyed one cannot.
        EXPECT_EQ(world.engine().find("/Runner") == nullptr, destroy);
    }
}

TEST_F(SchedulingTest, RoutineThatStartsItselfAgainKeepsRepeatingUntilItsObjectGoesOff) {
    world.loadScene("Other", json::array({{{"name", "Runner"}, {"components", {{{"type", "Runner"}, {"repeat", true}}}}}}));
    world.frames(1);
    // The extra 0.05 s is three frames of slack, since each wait ends on a frame and may overrun
    // its second a little.
    world.seconds(5.05);
    EXPECT_EQ(runner().refreshes, 5);
    // Off and on again with no frame between is enough to end the chain, and start() does not run
    // a second time to begin a new one.
    world.object("/Runner").setActive(false);
    world.object("/Runner").setActive(true);
    world.seconds(3);
    EXPECT_EQ(runner().refreshes, 5);
}

TEST_F(SchedulingTest, FailingRoutineIsLoggedWithItsComponentAndObject) {
    auto& r = runner();
    r.startRoutine(r.fails());
    world.frames(3);
    EXPECT_TRUE(world.log().contains("a routine of Runner on /Runner failed: the track is gone"));
    EXPECT_EQ(world.log().count(eng::LogLevel::Error), 1u);
    world.frames(1);
    // One update from the fixture, three from the frames around the failure and one after it: the
    // exception cost the other object no frame.
    EXPECT_EQ(world.component<Clockwork>("/Clock").updates, 5);
}
