// Switching scenes at once and in the background, by name and by build index, and the
// objects that survive the switch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/headless_world.hpp"

using nlohmann::json;

namespace {

// Kept outside the component because it is read after the markers have been destroyed.
int destroyedMarkers = 0;

class Marker : public eng::Component {
public:
    void onDestroy() override { ++destroyedMarkers; }
};

// Stays across scene loads and counts what it lives through.
class Survivor : public eng::Component {
public:
    // These counts tell an object carried across a load from one built anew, which would start
    // again from zero.
    int awakes = 0, starts = 0, updates = 0;
    // Empty until the routine below resumes, so a test can tell "still waiting" from "arrived".
    std::optional<std::string> arrivedIn;
    // Starts below any real progress value, so a routine that did not resume cannot pass for one
    // that did.
    float progressOnArrival = -1.f;

    // Marking the object in awake puts the mark in place before a later scene switch can remove
    // it. The mark covers the children too, as the Badge below shows.
    void awake() override {
        ++awakes;
        engine().dontDestroyOnLoad(gameObject());
    }
    void start() override { ++starts; }
    void update() override { ++updates; }

    // The operation is taken by value, so the suspended routine holds its own share of it while
    // waiting; a reference could outlive the caller's variable. What it records afterwards shows
    // the state at the moment of resumption.
    eng::Routine follow(std::shared_ptr<eng::AsyncOperation> load) {
        co_await load;
        arrivedIn = engine().activeSceneName();
        progressOnArrival = load->progress();
    }
};

class Stepper : public eng::Component {
public:
    int fixedSteps = 0;
    void fixedUpdate() override { ++fixedSteps; }
};

// Builds two scenes, First at build index 0 and Second at 1 in the order they are added, and runs
// one frame, so the survivor already has one update when a test begins.
class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        destroyedMarkers = 0;
        // The types have to be known before the first scene that names them is loaded.
        world.engine().types().add<Marker>("Marker");
        world.engine().types().add<Survivor>("Survivor");
        world.engine().types().add<Stepper>("Stepper");
        world.loadScene("First", json::array({
            {{"name", "Keeper"}, {"components", {{{"type", "Survivor"}}}}, {"children", {{{"name", "Badge"}}}}},
            {{"name", "Local"}, {"components", {{{"type", "Marker"}}}}},
        }));
        world.addScene("Second", json::array({{{"name", "Arrival"}, {"components", {{{"type", "Marker"}}}}}}));
        world.frames(1);
    }
    eng::Engine& engine() { return world.engine(); }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(SceneLoadingTest, LoadSwitchesAtTheNextFrameBoundaryByNameOrIndex) {
    ASSERT_EQ(engine().activeSceneName(), "First");
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    // A reference that tests false once its object is destroyed, so it can be checked after the
    // switch where a plain pointer would dangle.
    const eng::ObjectRef local = &world.object("/Local");

    // This only files the request; the old scene stays whole until the frame runs, so code calling
    // it can go on using its own objects.
    engine().loadScene(1);
    EXPECT_EQ(engine().activeSceneName(), "First");
    EXPECT_TRUE(local) << "nothing changes before the frame ends";
    world.frames(1);
    EXPECT_EQ(engine().activeSceneName(), "Second");
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    EXPECT_FALSE(local);
    // Just the marker of the first scene has gone; the one on Arrival is alive in the new scene.
    EXPECT_EQ(destroyedMarkers, 1);
    EXPECT_NE(engine().find("/Arrival"), nullptr);

    engine().loadScene("First");
    world.frames(1);
    EXPECT_EQ(engine().activeSceneName(), "First");
    EXPECT_EQ(engine().find("/Arrival"), nullptr);
    EXPECT_NE(engine().find("/Local"), nullptr);

    // Neither request matches one of the two scenes. They end in a log line each instead of an
    // exception, and the current scene stays.
    engine().loadScene("Nowhere");
    engine().loadScene(7);
    world.frames(1);
    EXPECT_EQ(engine().activeSceneName(), "First");
    EXPECT_TRUE(world.log().contains("scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(world.log().contains("no scene at build index 7"));
}

TEST_F(SceneLoadingTest, ObjectsMarkedToSurviveKeepTheirStateAcrossLoads) {
    world.frames(4);
    const eng::ObjectRef keeper = &world.object("/Keeper");
    engine().loadScene("Second");
    world.frames(3);
    ASSERT_TRUE(keeper);
    // The very same object is found, not a copy rebuilt from the file.
    EXPECT_EQ(engine().find("/Keeper"), keeper.get());
    EXPECT_NE(engine().find("/Keeper/Badge"), nullptr);
    EXPECT_EQ(engine().find("/Local"), nullptr);
    const auto& survivor = world.component<Survivor>("/Keeper");
    // One update from the fixture's frame, four before the request and three after it: 8. No frame
    // is lost to the switch.
    EXPECT_EQ(survivor.updates, 8);
    EXPECT_EQ(survivor.awakes, 1);
    EXPECT_EQ(survivor.starts, 1);
    // The two roots are the kept object and the new scene's Arrival.
    EXPECT_EQ(engine().roots().size(), 2u);
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = engine().loadSceneAsync("Second");
    // Set before a frame has run, because activation is allowed by default and the next frame
    // could already make the switch.
    load->allowSceneActivation = false;
    auto& survivor = world.component<Survivor>("/Keeper");
    // The routine runs on the object that survives the switch; on an object of the old scene it
    // would end with that object and could not record the arrival.
    survivor.startRoutine(survivor.follow(load));
    EXPECT_LT(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());

    world.frames(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // However many frames pass, a finished read stays at 0.9 and the old scene remains in place;
    // the last tenth stands for the switch itself.
    for (int i = 0; i < 30; ++i) world.frames(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine().activeSceneName(), "First");
    EXPECT_NE(engine().find("/Local"), nullptr);
    EXPECT_FALSE(survivor.arrivedIn);

    load->allowSceneActivation = true;
    EXPECT_EQ(engine().activeSceneName(), "First") << "the switch waits for a frame boundary";
    world.frames(1);
    EXPECT_EQ(engine().activeSceneName(), "Second");
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    // The waiting routine resumes within the frame that makes the switch and already sees the new
    // scene and full progress.
    EXPECT_EQ(survivor.arrivedIn, "Second");
    EXPECT_FLOAT_EQ(survivor.progressOnArrival, 1.f);
    EXPECT_EQ(engine().find("/Local"), nullptr);
    // One update in the fixture, one in the first frame, 30 while held and one at the switch make
    // 33, so the old scene was not stalled by the load.
    EXPECT_EQ(survivor.updates, 33);
}

TEST_F(SceneLoadingTest, BackgroundLoadByIndexSwitchesWhenAllowedFromTheStart) {
    auto load = engine().loadSceneAsync(1);
    world.frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine().activeSceneName(), "Second");

    // An index outside the build list still yields an operation that can be asked for its state;
    // it is not done after three frames, and the log says why.
    auto nowhere = engine().loadSceneAsync(5);
    world.frames(3);
    EXPECT_FALSE(nowhere->isDone());
    EXPECT_TRUE(world.log().contains("no scene at build index 5"));
}

TEST_F(SceneLoadingTest, BrokenSceneInTheBackgroundIsRefusedAndTheSceneStays) {
    world.writeContent("scenes/Second.json", R"({"name": "Second", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    auto load = engine().loadSceneAsync("Second");
    try {
        // The error is thrown from the frame on the calling thread, as with a direct load, so one
        // handler can serve both.
        world.frames(1);
        ADD_FAILURE() << "the broken scene loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/Second.json");
        EXPECT_EQ(e.objectPath(), "/X");
    }
    EXPECT_EQ(engine().activeSceneName(), "First");
    EXPECT_NE(engine().find("/Local"), nullptr);
    world.frames(3);
    EXPECT_FALSE(load->isDone());
    // One update from the fixture and three after the refusal make 4: the frame that threw stopped
    // before its updates.
    EXPECT_EQ(world.component<Survivor>("/Keeper").updates, 4);
}

TEST_F(SceneLoadingTest, SceneFileSetsTheFixedStepLength) {
    world.writeContent("scenes/Second.json",
                       json{{"name", "Second"}, {"fixedTimestep", 0.01}, {"objects", {{{"name", "S"}, {"components", {{{"type", "Stepper"}}}}}}}}.dump());
    engine().loadScene("Second");
    world.frames(1);
    auto& stepper = world.component<Stepper>("/S");
    // Clears the steps made during the loading frame, so that just the next 60 frames are counted.
    stepper.fixedSteps = 0;
    world.frames(60);
    EXPECT_FLOAT_EQ(engine().time().fixedDeltaTime(), 0.01f);
    // 60 frames of 1/60 s are one second, or 100 steps of 0.01 s. The time left over between
    // frames can shift the count by one.
    EXPECT_NEAR(stepper.fixedSteps, 100, 1);
}

// A step far too short for the frame would keep the loop busy for ever; the frame ends after a
// bounded number of steps and the game time left over is dropped, logged once.
TEST_F(SceneLoadingTest, StepTooShortForTheFrameIsCappedAndTheDropLoggedOnce) {
    world.loadScene("Second", json::array({{{"name", "S"}, {"components", {{{"type", "Stepper"}}}}}}));
    world.frames(1);
    auto& stepper = world.component<Stepper>("/S");
    // A scene file with this step length is refused, but code can still set it. A frame of 1/60 s
    // would then ask for more than 10^10 steps, so the cap in the loop has to end it.
    engine().time().setFixedDeltaTime(1e-12f);
    stepper.fixedSteps = 0;
    world.frames(3);
    // More than one step per frame on average shows that stepping goes on, and at most 64 per
    // frame, 192 over the three, shows that it is bounded.
    EXPECT_GT(stepper.fixedSteps, 3);
    EXPECT_LE(stepper.fixedSteps, 3 * 64);
    int drops = 0;
    for (const auto& line : world.log().lines())
        if (line.message.find("dropping") != std::string::npos) ++drops;
    EXPECT_EQ(drops, 1);
}

// A loading screen may keep the operation after the game has shut the engine down.
TEST(SceneLoadLifetimeTest, BackgroundLoadStillHeldWhenTheEngineGoesIsHarmless) {
    json crowd = json::array(); // enough to read for the worker to be busy when the engine goes
    for (int i = 0; i < 200; ++i) crowd.push_back({{"name", "O" + std::to_string(i)}, {"position", {i, 0, 0}}});
    std::shared_ptr<eng::AsyncOperation> load;
    {
        // The inner block destroys the world, and its engine with it, while the operation outside
        // is still held. No frame has run, so the load cannot have been completed.
        test::HeadlessWorld world;
        world.addScene("Crowd", crowd);
        load = world.engine().loadSceneAsync("Crowd");
    }
    // The shared pointer keeps the operation alive, and asking it must not depend on the engine
    // that made it.
    EXPECT_FALSE(load->isDone());
}
