// What the autopilot heads for when a level offers several things at once: the order in which
// a player would read the level.
#include <gtest/gtest.h>

#include "autopilot/GoalFinder.hpp"
#include "autopilot/WorldProbe.hpp"
#include "common/headless_world.hpp"
#include "common/level_fixtures.hpp"
#include "core/PrefsManager.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "play/LevelManger.hpp"

using nlohmann::json;
using skyshift::Goal;

namespace {

// A career level with the rider on its start point, and scene objects the autopilot may head
// for: a checkpoint, a passenger zone, the evidence and a thief, each switched on by a case.
struct GoalLevel {
    explicit GoalLevel(const std::string& mode) {
        PrefsManager::SetGameMode(mode);
        PrefsManager::SetCurrentLevel(1);
        auto objects = test::levelScreensObjects();
        for (auto& o : test::riderObjects(world, 1)) objects.push_back(o);
        auto place = [](const std::string& name, float z, json more = json::object()) {
            json o = {{"name", name}, {"active", false}, {"position", {0, 0, z}}};
            o.update(more);
            return o;
        };
        objects.push_back({{"name", "Course"}, {"children", {
            place("Gate", 40), place("Pickup", 60, {{"components", {{{"type", "Continue"}}}}}),
            place("Proof", 80, {{"tag", "Proof"}}),
            place("Thief", 100, {{"tag", "Enemy"}, {"components", {{{"type", "GangThief"}}}}})}}});
        world.loadScene("For AI Testing", objects);
        world.frames(2);
    }
    void show(const std::string& path) { world.object(path).setActive(true); }
    void pointArrowAt(const std::string& path) {
        world.object("/Bike/Arrow").getComponent<eng::LookAt>()->setTarget(&world.object(path));
    }
    Goal goal() {
        eng::GameObject& bike = world.object("/Bike");
        skyshift::WorldProbe probe(world.engine(), bike);
        return finder.find(bike, 0.f, probe);
    }
    test::HeadlessWorld world;
    skyshift::GoalFinder finder;
};

} // namespace

TEST(GoalFinderTest, TheEvidenceComesFirstThenTheZoneTheArrowShowsThenTheThiefThenTheArrow) {
    struct Case {
        std::vector<std::string> shown;
        std::string arrow;
        std::string expected; // object path; empty for no goal
        Goal::Arrival arrival;
        std::string what;
    };
    const std::vector<Case> cases = {
        {{}, "", "", Goal::Arrival::None, ""},
        {{"/Course/Gate"}, "/Course/Gate", "/Course/Gate", Goal::Arrival::Pass, "arrow target"},
        {{"/Course/Pickup"}, "/Course/Pickup", "/Course/Pickup", Goal::Arrival::Stop, "passenger zone"},
        {{"/Course/Gate", "/Course/Thief"}, "/Course/Gate", "/Course/Thief", Goal::Arrival::Follow, "thief"},
        {{"/Course/Pickup", "/Course/Thief"}, "/Course/Pickup", "/Course/Pickup", Goal::Arrival::Stop, "passenger zone"},
        {{"/Course/Gate", "/Course/Thief", "/Course/Proof"}, "/Course/Gate", "/Course/Proof", Goal::Arrival::Pass, "evidence"},
        {{"/Course/Gate"}, "/Course/Pickup", "", Goal::Arrival::None, ""}, // the arrow shows something not on the map
    };
    for (const Case& c : cases) {
        GoalLevel level("CareerMode");
        for (const auto& path : c.shown) level.show(path);
        if (!c.arrow.empty()) level.pointArrowAt(c.arrow);
        const Goal goal = level.goal();
        const std::string label = c.expected.empty() ? "nothing" : c.expected;
        EXPECT_EQ(goal.arrival, c.arrival) << label;
        EXPECT_EQ(goal.what, c.what) << label;
        EXPECT_EQ(goal.object ? goal.object->path() : "", c.expected) << label;
    }
}

TEST(GoalFinderTest, AThiefWhoHasStoppedRunningGivesWayToTheArrow) {
    GoalLevel level("CareerMode");
    level.show("/Course/Gate");
    level.show("/Course/Thief");
    level.pointArrowAt("/Course/Gate");
    EXPECT_EQ(level.goal().what, "thief");
    level.world.seconds(2.0); // he has no agent to run with: he stands
    EXPECT_EQ(level.goal().what, "arrow target");
}

TEST(GoalFinderTest, InFreeRideTheNearestCoinAheadIsTakenBeforeOneBehind) {
    GoalLevel level("free");
    eng::GameObject& coins = level.world.object("/Coins");
    auto coin = [&](const std::string& name, eng::Vec3 at) {
        eng::GameObject& c = level.world.engine().createObject(name, &coins);
        c.setTag("coin");
        c.transform().setPosition(at);
    };
    const eng::Vec3 start = level.world.object("/Bike").transform().position();
    coin("Behind", start + eng::Vec3{0, 1, -8});  // nearer, but the bike would have to turn round
    coin("Ahead", start + eng::Vec3{0, 1, 12});
    coin("FarAhead", start + eng::Vec3{0, 1, 40});
    const Goal goal = level.goal();
    EXPECT_EQ(goal.what, "coin");
    ASSERT_TRUE(goal.object);
    EXPECT_EQ(goal.object->name(), "Ahead");
}

// The finder files the coin field once; a coin it looks at that moved since, or one added, is
// still seen where it is.
TEST(GoalFinderTest, ACoinMovedOrAddedAfterTheFieldWasFiledIsFoundWhereItIs) {
    GoalLevel level("free");
    eng::GameObject& coins = level.world.object("/Coins");
    auto coin = [&](const std::string& name, eng::Vec3 at) -> eng::GameObject& {
        eng::GameObject& c = level.world.engine().createObject(name, &coins);
        c.setTag("coin");
        c.transform().setPosition(at);
        return c;
    };
    const eng::Vec3 start = level.world.object("/Bike").transform().position();
    for (int i = 0; i < 40; ++i) coin("Far" + std::to_string(i), start + eng::Vec3{(i % 8) * 20.f - 70.f, 1, 150.f + (i / 8) * 20.f});
    eng::GameObject& ahead = coin("Ahead", start + eng::Vec3{0, 1, 60});
    EXPECT_EQ(level.goal().object->name(), "Ahead");
    ahead.transform().setPosition(start + eng::Vec3{900, 1, 900});
    EXPECT_EQ(level.goal().object->name().substr(0, 3), "Far");
    coin("Nearer", start + eng::Vec3{0, 1, 10});
    EXPECT_EQ(level.goal().object->name(), "Nearer");
    level.world.object("/Coins/Nearer").setActive(false);
    EXPECT_EQ(level.goal().object->name().substr(0, 3), "Far");
}
