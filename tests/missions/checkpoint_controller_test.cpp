/*
 * Drives a checkpoint route through a headless world without physics moving anything. start()
 * builds the scene from JSON and runs a frame, pass() delivers a trigger contact to a gate and
 * runs another, and the tests then read the arrow's target, which objects are active and the
 * controller's CheckpointId. Delayed completion is observed by advancing the world's clock.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "common/level_fixtures.hpp"
#include "core/PrefsManager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "missions/CheckpointController.hpp"

using nlohmann::json;

namespace {

class CheckpointControllerTest : public ::testing::Test {
protected:
    // A route of `gates` checkpoints under "/Route", optionally with a final point.
    void start(int gates, bool finalPoint = false) {
        // Mode and level are stored before the scene loads, so they are in place when its
        // components first run.
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(1);
        json objects = test::levelScreensObjects();
        for (auto& o : test::riderObjects(world, 1)) objects.push_back(o);
        json list = json::array(), children = json::array();
        // Gates count from 1. With gates = 0 the loop adds nothing, which gives the idle test its
        // empty CheckpointsList.
        for (int g = 1; g <= gates; ++g) {
            list.push_back("/Route/Gate" + std::to_string(g));
            children.push_back({{"name", "Gate" + std::to_string(g)}, {"components", {{{"type", "Checkpoint"}}}}});
        }
        // The object is present and inactive in every scene; only the FinalPoint key below tells
        // the controller about it.
        children.push_back({{"name", "Final"}, {"active", false}});
        json controller = {{"type", "CheckpointController"}, {"CheckpointsList", list}};
        if (finalPoint) controller["FinalPoint"] = "/Route/Final";
        objects.push_back({{"name", "Route"}, {"components", {controller}}, {"children", children}});
        objects.push_back({{"name", "Opponent"}, {"tag", "Enemy"}});
        world.loadScene("For AI Testing", objects);
        world.frames(1);
    }
    void pass(int gate, const std::string& passer = "/Bike") {
        // The object carrying the component under test goes first, the one touching it second.
        world.engine().dispatchContact(eng::ContactKind::TriggerEnter, world.object("/Route/Gate" + std::to_string(gate)),
                                       world.object(passer));
        world.frames(1);
    }
    std::string arrowTarget() {
        auto& look = world.component<eng::LookAt>("/Bike/Arrow");
        // No target becomes an empty string, so it can be compared like a path.
        return look.target ? look.target->path() : "";
    }
    bool active(const std::string& path) { return world.object(path).activeInHierarchy(); }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(CheckpointControllerTest, ThePlayerMovesTheArrowGateByGateAndTheLastCompletesAfterTwoSeconds) {
    start(3);
    for (int gate = 1; gate <= 3; ++gate) {
        EXPECT_EQ(arrowTarget(), "/Route/Gate" + std::to_string(gate));
        // Exactly one gate may be active: while gate 2 is next, gates 1 and 3 must both be off.
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(active("/Route/Gate" + std::to_string(g)), g == gate) << gate;
        pass(gate);
    }
    EXPECT_FALSE(active("/Bike/Arrow"));
    EXPECT_FALSE(active("/Route/Gate3"));
    EXPECT_EQ(world.component<eng::AudioSource>("/Bike").volume, 0.f); // the level falls silent
    // 1.9 s and then 0.2 s more bracket the two-second delay: nothing at 1.9, complete by 2.1.
    world.seconds(1.9);
    EXPECT_FALSE(active("/Screens/Complete"));
    world.seconds(0.2);
    EXPECT_TRUE(active("/Screens/Complete"));
    EXPECT_EQ(world.component<CheckpointController>("/Route").CheckpointId, 3);
}

TEST_F(CheckpointControllerTest, AFinalPointTakesOverTheArrowInsteadOfCompleting) {
    start(2, true);
    pass(1);
    pass(2);
    EXPECT_TRUE(active("/Route/Final"));
    EXPECT_TRUE(active("/Bike/Arrow"));
    EXPECT_EQ(arrowTarget(), "/Route/Final");
    // Longer than the two-second delay, so a completion scheduled by mistake would have shown by
    // now.
    world.seconds(3);
    EXPECT_FALSE(active("/Screens/Complete"));
}

TEST_F(CheckpointControllerTest, AnEmptyListLeavesTheControllerIdle) {
    start(0);
    EXPECT_EQ(arrowTarget(), "");
    EXPECT_TRUE(active("/Bike/Arrow"));
    world.seconds(3);
    EXPECT_FALSE(active("/Screens/Complete"));
}

TEST_F(CheckpointControllerTest, APassedGateNoLongerCounts) {
    start(3);
    pass(1);
    auto& gate1 = world.component<Checkpoint>("/Route/Gate1");
    // Passing a gate removes its subscribers, so the direct call below, which goes around the
    // engine's dispatch, has nobody to notify.
    EXPECT_FALSE(gate1.hasSubscribers());
    gate1.onTriggerEnter(world.object("/Bike")); // even a contact delivered by hand
    EXPECT_EQ(world.component<CheckpointController>("/Route").CheckpointId, 1);
    EXPECT_EQ(arrowTarget(), "/Route/Gate2");
}

TEST_F(CheckpointControllerTest, OnlyThePlayersVehiclePassesAGate) {
    start(2);
    pass(1, "/Opponent");
    pass(1, "/Bike/Arrow"); // a part of the vehicle is the vehicle
    EXPECT_EQ(world.component<CheckpointController>("/Route").CheckpointId, 1);
    // Gate 2 is the last one, so an accepted contact would start the completion delay; the 3 s
    // below would reveal it.
    pass(2, "/Opponent");
    world.seconds(3);
    EXPECT_FALSE(active("/Screens/Complete")) << "an opponent completed the player's level";
    EXPECT_EQ(arrowTarget(), "/Route/Gate2");
}
