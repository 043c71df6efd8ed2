// The ten career layouts of the gameplay scene as the level designer left them: each its own
// mission on its own route from its own start, every mission object where a rider can get to
// it, on the ground or in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/headless_world.hpp"
#include "common/walkable_ground.hpp"
#include "core/PrefsManager.hpp"
#include "engine/navigation/nav_mesh.hpp"
#include "engine/physics/physics_world.hpp"
#include "missions/Checkpoint.hpp"
#include "missions/CheckpointController.hpp"
#include "missions/Continue.hpp"
#include "missions/ContinueEnd.hpp"
#include "missions/GangThief.hpp"
#include "missions/LevelIntro.hpp"
#include "missions/ObjectiveHandler.hpp"
#include "missions/ObjectiveZone.hpp"
#include "missions/PoliceCatchManager.hpp"
#include "missions/RankManager.hpp"
#include "missions/WaypointReached.hpp"
#include "missions/WaypointsManager.hpp"
#include "play/LevelManger.hpp"
#include "play/TimeController.hpp"
#include "play/UIManagerObject.hpp"

namespace {

// The layout lists hold 21 entries; the first ten are the career, and the last test checks that
// the rest repeat them.
constexpr int kCareerLevels = 10;
constexpr float kFlightCeiling = 60.f; // metres above the ground a flight reaches comfortably
constexpr float kAirborne = 5.f;       // a target this far above the ground needs a flight

// Holds the path and not a pointer, because each level is loaded as a new scene and the object
// would not outlast it.
struct Target {
    std::string path;
    eng::Vec3 position;
    // Stays 0 until load() has measured the ground below the object.
    float aboveGround = 0.f;
};

// What load() keeps of one level once the next is loaded. It owns its ground mesh, so a Layout can
// be moved but not copied.
struct Layout {
    int level = 0;
    eng::Vec3 start{0.f};
    float startYaw = 0.f;
    std::vector<Target> targets; // the mission objects in the layout's order
    std::set<std::string> missions;
    int laps = 0;
    int reward = 0;
    int timeLimit = 0;
    std::string objective;
    bool waterOnTheWay = false; // between the first two mission objects
    std::unique_ptr<eng::NavMesh> ground;
};

// Adds a mission kind, not targets: `kind` goes into the set once if the layout holds at least one
// T. The targets themselves come from collect().
template <class T> void addTargets(eng::GameObject& layout, const std::string& kind, Layout& out) {
    if (layout.getComponentsInChildren<T>(true).empty()) return;
    out.missions.insert(kind);
}

// Walks the tree depth first, a parent before its children. This order is kept, since load() takes
// the first two targets as the way to check for water and sameRoute() compares point by point. An
// object that matches several conditions is added once.
void collect(eng::GameObject& object, Layout& out) {
    const bool target = object.getComponent<Checkpoint>() || object.getComponent<Continue>() ||
                        object.getComponent<ContinueEnd>() || object.getComponent<ObjectiveZone>() ||
                        object.getComponent<GangThief>() || object.getComponent<WaypointReached>() ||
                        object.compareTag("Finish") || object.compareTag("Proof");
    if (target) out.targets.push_back({object.path(), object.transform().position()});
    for (const auto& child : object.children()) collect(*child, out);
}

// The ground from the start to every mission object, with room around it.
test::Region regionOf(const Layout& layout) {
    constexpr float kMargin = 60.f;
    // The box starts as the single start point and grows with each target, so it is valid without
    // targets too. With a start at x = 10 and a target at x = 200 it runs from -50 to 260 after
    // the margin.
    test::Region r{layout.start.x, layout.start.x, layout.start.z, layout.start.z};
    for (const auto& t : layout.targets) {
        r.x0 = std::min(r.x0, t.position.x), r.x1 = std::max(r.x1, t.position.x);
        r.z0 = std::min(r.z0, t.position.z), r.z1 = std::max(r.z1, t.position.z);
    }
    return {r.x0 - kMargin, r.x1 + kMargin, r.z0 - kMargin, r.z1 + kMargin};
}

Layout load(test::HeadlessWorld& world, int level) {
    // Mode and level are stored before the scene loads, because the scene brings up its layout
    // from them; the activeSelf check below confirms that the right one came up.
    PrefsManager::SetGameMode("CareerMode");
    PrefsManager::SetCurrentLevel(level);
    world.loadGameScene("For AI Testing");
    world.frames(2);
    Layout out;
    out.level = level;
    LevelManger& manager = *LevelManger::instance;
    eng::GameObject& vehicle = *manager.selectPlayer;
    out.start = vehicle.transform().position();
    out.startYaw = vehicle.transform().eulerAngles().y;
    // Levels count from 1 and the lists from 0, so level 1 is entry 0.
    eng::GameObject& layout = *manager.Levels.at(static_cast<std::size_t>(level - 1));
    EXPECT_TRUE(layout.activeSelf()) << "level " << level;
    collect(layout, out);
    addTargets<CheckpointController>(layout, "checkpoints", out);
    addTargets<Continue>(layout, "passenger", out);
    addTargets<RankManager>(layout, "race", out);
    addTargets<GangThief>(layout, "thief", out);
    addTargets<PoliceCatchManager>(layout, "police", out);
    addTargets<ObjectiveHandler>(layout, "objectives", out);
    addTargets<LevelIntro>(layout, "intro", out);
    for (auto& t : out.targets) t.aboveGround = t.position.y - test::groundBelow(world.engine(), t.position);
    // The evidence is known by its tag and not by a component, so addTargets() cannot find it.
    for (const auto& t : out.targets)
        if (world.engine().find(t.path) && world.engine().find(t.path)->compareTag("Proof")) out.missions.insert("proof");
    if (out.targets.size() >= 2) {
        const eng::Vec3 from = out.targets[0].position, to = out.targets[1].position;
        // Looks at 19 points between the two objects, leaving out both ends, and stops at the
        // first water. Objects 200 m apart are sampled every 10 m.
        for (int k = 1; k < 20 && !out.waterOnTheWay; ++k) {
            const eng::Vec3 p = from + (to - from) * (k / 20.f);
            // The ray falls from height 30 to -30 and also reports triggers. The object it hits
            // has to be the water itself, so a bridge over the water counts as dry.
            const auto hit = eng::PhysicsWorld::of(world.engine())
                                 ->raycast({p.x, 30.f, p.z}, {0.f, -1.f, 0.f}, 60.f, {.hitTriggers = true});
            out.waterOnTheWay = hit && hit->object->compareTag("Water");
        }
    }
    out.laps = manager.Laps.at(static_cast<std::size_t>(level - 1));
    out.reward = manager.reward.at(static_cast<std::size_t>(level - 1));
    auto& timer = world.component<TimeController>("/HUD");
    // This list is indexed differently from the others: level 1 reads entry 1 and level 10 reads
    // entry 0.
    out.timeLimit = timer.timeToCompleteLevels.at(static_cast<std::size_t>(level % 10));
    out.objective = UIManagerObject::instance->ObjectiveText.at(static_cast<std::size_t>(level - 1));
    // Comes after collect(), since the region is drawn around the targets.
    out.ground = test::walkableGround(world.engine(), regionOf(out));
    return out;
}

// The mission points in the frame of the start: what a rider sees ahead of them.
std::vector<eng::Vec3> shape(const Layout& layout) {
    const float yaw = layout.startYaw * 3.14159265f / 180.f;
    std::vector<eng::Vec3> points;
    for (const auto& t : layout.targets) {
        const eng::Vec3 d = t.position - layout.start;
        // Turns the offset back by the start's yaw, leaving the height alone. With a yaw of 90
        // degrees, a point 10 m along +X becomes z = 10, straight ahead. Two courses that differ
        // only in where they lie and which way they face therefore get the same shape.
        points.push_back({d.x * std::cos(yaw) - d.z * std::sin(yaw), d.y, d.x * std::sin(yaw) + d.z * std::cos(yaw)});
    }
    return points;
}

bool sameRoute(const std::vector<eng::Vec3>& a, const std::vector<eng::Vec3>& b) {
    if (a.size() != b.size()) return false;
    // Points are compared in order, each within 2 m, so the same places visited in another order
    // are another route.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::hypot(a[i].x - b[i].x, a[i].y - b[i].y, a[i].z - b[i].z) > 2.f) return false;
    return true;
}

// Loads the ten levels once for all tests. The tests read the stored layouts, while the world
// stays on level 10, the last one loaded.
class CareerLayoutsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world = new test::HeadlessWorld(test::HeadlessWorld::Options{.copyGameContent = true});
        for (int level = 1; level <= kCareerLevels; ++level) layouts.push_back(load(*world, level));
    }
    static void TearDownTestSuite() {
        // The layouts own ground meshes made from the world's engine, so they go before the world
        // does.
        layouts.clear();
        delete world;
        world = nullptr;
    }
    static test::HeadlessWorld* world;
    static std::vector<Layout> layouts;
};
test::HeadlessWorld* CareerLayoutsTest::world = nullptr;
std::vector<Layout> CareerLayoutsTest::layouts;

} // namespace

TEST_F(CareerLayoutsTest, EachLevelHoldsTheMissionOfItsPlaceInTheCareer) {
    const std::map<int, std::set<std::string>> expected = {
        {1, {"checkpoints"}},
        {2, {"passenger"}},
        {3, {"checkpoints"}},
        {4, {"race", "checkpoints"}},
        {5, {"thief", "police", "checkpoints"}},
        {6, {"objectives", "intro"}},
        {7, {"passenger"}},
        {8, {"race", "checkpoints"}},
        {9, {"thief", "police", "proof", "checkpoints"}},
        {10, {"checkpoints"}},
    };
    // Only the races have more than one lap; a level not listed here has to have exactly 1.
    const std::map<int, int> laps = {{4, 2}, {8, 3}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE("level " + std::to_string(layout.level));
        EXPECT_EQ(layout.missions, expected.at(layout.level));
        EXPECT_EQ(layout.laps, laps.contains(layout.level) ? laps.at(layout.level) : 1);
        EXPECT_GT(layout.reward, 0);
        // The countdown leaves time to ride out to the farthest mission object and back at the slowest
        // vehicle's top speed (vehicle 0, 101 km/h), whatever the course does in between.
        float farthest = 0.f;
        for (const auto& t : layout.targets)
            farthest = std::max(farthest, std::hypot(t.position.x - layout.start.x, t.position.z - layout.start.z));
        // 101 km/h is about 28.06 m/s, so an object 1000 m away needs 2 * 1000 / 28.06, or about
        // 71.3 s, and a limit of at least 72.
        EXPECT_GT(layout.timeLimit, 2.f * farthest / (101.f / 3.6f)) << "the farthest mission object is " << farthest << " m away";
        EXPECT_FALSE(layout.targets.empty());
        // Searching backwards from position 0 can only match at the beginning. The colon keeps
        // "Level 10: " from passing as level 1.
        EXPECT_EQ(layout.objective.rfind("Level " + std::to_string(layout.level) + ": ", 0), 0u) << layout.objective;
    }
}

TEST_F(CareerLayoutsTest, FlightLevelsPutTheirGoalsInTheAirOrAcrossTheWater) {
    auto airborne = [](const Layout& layout) {
        int n = 0;
        for (const auto& t : layout.targets) n += t.aboveGround >= kAirborne;
        return n;
    };
    // `layouts` counts from 0, so entry 2 is level 3. Exactly one target may be lower than
    // kAirborne.
    EXPECT_EQ(airborne(layouts[2]), static_cast<int>(layouts[2].targets.size()) - 1)
        << "level 3: a take-off gate on the ground, then every ring in the air";
    EXPECT_GT(airborne(layouts[9]), 0) << "level 10 mixes flight";
    EXPECT_LT(airborne(layouts[9]), static_cast<int>(layouts[9].targets.size())) << "level 10 mixes ground gates";
    // Level 7: the destination lies across the water from the pickup; level 2 stays on the road.
    EXPECT_EQ(layouts[6].targets.size(), 2u);
    EXPECT_TRUE(layouts[6].waterOnTheWay);
    EXPECT_FALSE(layouts[1].waterOnTheWay);
}

TEST_F(CareerLayoutsTest, NoTwoLevelsShareTheirStartOrTheirRoute) {
    // Compares each pair once, 45 in all for ten levels.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        for (std::size_t j = i + 1; j < layouts.size(); ++j) {
            const auto& a = layouts[i];
            const auto& b = layouts[j];
            SCOPED_TRACE("levels " + std::to_string(a.level) + " and " + std::to_string(b.level));
            EXPECT_GT(std::hypot(a.start.x - b.start.x, a.start.z - b.start.z), 20.f) << "start points";
            EXPECT_FALSE(sameRoute(shape(a), shape(b))) << "the same course seen from the start";
        }
}

TEST_F(CareerLayoutsTest, EveryMissionObjectIsReachableOnTheGroundOrInTheAir) {
    const std::set<int> flightLevels = {3, 7, 10};
    // Gathers, over all levels, those with a ground target that cannot be reached without flying.
    std::set<int> flownTo;
    for (const auto& layout : layouts) {
        SCOPED_TRACE("level " + std::to_string(layout.level));
        ASSERT_TRUE(layout.ground);
        const auto start = layout.ground->nearestPoint(layout.start);
        ASSERT_TRUE(start) << "the start stands on walkable ground";
        for (const auto& t : layout.targets) {
            // A target in the air is only checked against the ceiling, since no ground path leads
            // to it.
            if (t.aboveGround >= kAirborne) {
                EXPECT_LE(t.aboveGround, kFlightCeiling) << t.path << " is within a flight's reach";
                continue;
            }
            // The small search box keeps a target that stands off the walkable ground from being
            // matched to ground far away.
            const auto goal = layout.ground->nearestPoint(t.position, {3.f, 3.f, 3.f});
            ASSERT_TRUE(goal) << t.path << " stands on walkable ground";
            // A path may stop short of a goal it cannot reach, so its last point is compared with
            // the goal: a gap of 2 m or more means the ground is cut off.
            const auto path = layout.ground->findPath(*start, *goal);
            ASSERT_FALSE(path.empty()) << t.path;
            const eng::Vec3 end = path.back();
            // Ground cut off by water is for the levels that are flown: the rider lands there.
            if (std::hypot(end.x - goal->x, end.z - goal->z) >= 2.f) flownTo.insert(layout.level);
        }
    }
    // std::includes needs sorted ranges, which std::set gives. It asks for a subset: a flight
    // level may have all its ground connected, but no other level may be in `flownTo`.
    EXPECT_TRUE(std::includes(flightLevels.begin(), flightLevels.end(), flownTo.begin(), flownTo.end()))
        << "ground that only a flight reaches in a level that is not flown";
}

TEST_F(CareerLayoutsTest, LevelsBeyondTheTenthReplayACareerLayout) {
    LevelManger& manager = *LevelManger::instance;
    ASSERT_EQ(manager.Levels.size(), 21u);
    ASSERT_EQ(manager.Playerpositions.size(), 21u);
    ASSERT_EQ(manager.Laps.size(), 21u);
    ASSERT_EQ(manager.reward.size(), 21u);
    for (std::size_t i = kCareerLevels; i < 21; ++i) {
        SCOPED_TRACE("layout " + std::to_string(i));
        // Compares the objects' addresses: entry 10 has to be the very layout of entry 0, not a
        // copy of it. Likewise 15 repeats 5, and 20 repeats 0 again.
        EXPECT_EQ(manager.Levels[i].get(), manager.Levels[i % kCareerLevels].get());
        EXPECT_EQ(manager.Playerpositions[i].playerposition.get(), manager.Playerpositions[i % kCareerLevels].playerposition.get());
        EXPECT_EQ(manager.Laps[i], manager.Laps[i % kCareerLevels]);
    }
}
