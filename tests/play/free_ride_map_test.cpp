// The free-ride map of the gameplay scene as a player meets it: a coin field on the roads and in
// the air that a rider can reach, and the rings, nitro bottles, water and ramps around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/headless_world.hpp"
#include "common/walkable_ground.hpp"
#include "core/PrefsManager.hpp"
#include "engine/physics/box_collider.hpp"
#include "play/LevelManger.hpp"

namespace {

// Height above the ground directly below, not above zero; a coin at exactly 5 already counts as in
// the air.
constexpr float kAirborne = 5.f;
constexpr float kFlightCeiling = 60.f;

// Walks the object and all its descendants, active or not. A tagged object adds 1 when its side of
// the height limit matches inAir: at 7 units up it counts for true and adds 0 for false.
int countTagged(const eng::GameObject& object, const std::string& tag, bool inAir, eng::Engine& engine) {
    int n = 0;
    if (object.compareTag(tag)) {
        const eng::Vec3 p = object.transform().position();
        n += (p.y - test::groundBelow(engine, p) >= kAirborne) == inAir;
    }
    for (const auto& child : object.children()) n += countTagged(*child, tag, inAir, engine);
    return n;
}

class FreeRideMapTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so world has to stay above engine,
    // which refers into it.
    FreeRideMapTest() : world(test::HeadlessWorld::Options{.copyGameContent = true}), engine(world.engine()) {
        PrefsManager::SetGameMode("free");
        world.loadGameScene("For AI Testing");
        world.frames(2);
    }
    test::HeadlessWorld world;
    eng::Engine& engine;
};

} // namespace

TEST_F(FreeRideMapTest, CoinsLieAlongTheRoadsAndInTheAirWithinReach) {
    eng::GameObject& coins = *LevelManger::instance->AllCoins;
    ASSERT_TRUE(coins.activeSelf());
    const eng::Vec3 start = LevelManger::instance->selectPlayer->transform().position();

    // The box starts as the rider's own position and grows to take in every coin, so it also
    // covers the way from the start.
    test::Region region{start.x, start.x, start.z, start.z};
    for (const auto& coin : coins.children()) {
        const eng::Vec3 p = coin->transform().position();
        region = {std::min(region.x0, p.x), std::max(region.x1, p.x), std::min(region.z0, p.z), std::max(region.z1, p.z)};
    }
    // The 20-unit margin leaves room for paths that swing outside the box around the coins.
    const auto ground = test::walkableGround(engine, {region.x0 - 20, region.x1 + 20, region.z0 - 20, region.z1 + 20});
    ASSERT_TRUE(ground);
    const auto from = ground->nearestPoint(start);
    ASSERT_TRUE(from);

    int onGround = 0, inAir = 0;
    for (const auto& coin : coins.children()) {
        SCOPED_TRACE(coin->path());
        EXPECT_TRUE(coin->compareTag("coin"));
        const eng::Vec3 p = coin->transform().position();
        const float above = p.y - test::groundBelow(engine, p);
        if (above >= kAirborne) {
            ++inAir;
            EXPECT_LE(above, kFlightCeiling);
            // Coins in the air skip the path search; for them the ceiling is the only limit on
            // reach.
            continue;
        }
        ++onGround;
        // The search limits keep the match close to the coin, so one lying away from walkable
        // ground finds no goal.
        const auto goal = ground->nearestPoint(p, {2.f, 3.f, 2.f});
        ASSERT_TRUE(goal) << "on walkable ground";
        const auto path = ground->findPath(*from, *goal);
        ASSERT_FALSE(path.empty());
        // A path with points in it could still end short, so its last point is measured against
        // the goal, ignoring height.
        EXPECT_LT(std::hypot(path.back().x - goal->x, path.back().z - goal->z), 2.f) << "can be ridden to";
    }
    // The two minimums below add up to 130, so at least 20 more coins of either kind are needed.
    EXPECT_GE(onGround + inAir, 150);
    EXPECT_GE(onGround, 100);
    EXPECT_GE(inAir, 30);
}

TEST_F(FreeRideMapTest, RingsNitroWaterAndRampsWaitAroundTheField) {
    eng::GameObject& map = world.object("/FreeRide");
    EXPECT_GE(countTagged(map, "CheckPoint", true, engine), 3) << "rings in the air";
    EXPECT_GE(countTagged(map, "CheckPoint", false, engine), 1) << "rings on the road";
    // The two calls split the bottles by height, so their sum counts each one once, wherever it
    // hangs.
    EXPECT_GE(countTagged(map, "blueNos", false, engine) + countTagged(map, "blueNos", true, engine), 2);
    EXPECT_GE(countTagged(map, "yellowNos", false, engine) + countTagged(map, "yellowNos", true, engine), 2);
    EXPECT_GE(countTagged(map, "Water", false, engine), 2);
    int ramps = 0;
    for (const auto& child : map.children()) {
        const auto* box = child->getComponent<eng::BoxCollider>();
        const eng::Vec3 up = child->transform().rotation() * eng::Vec3{0.f, 1.f, 0.f};
        // The angle between the object's up axis and the vertical: level gives up.y = 1 and 0
        // degrees, while 0.94 gives about 20. Clamping keeps a rounding error just above 1 from
        // making acos return NaN.
        const float tilt = std::acos(std::clamp(up.y, -1.f, 1.f)) * 180.f / 3.14159265f;
        // Adds 1 for a solid box tilted between 5 and 30 degrees, which leaves out flat slabs,
        // walls and trigger volumes.
        ramps += box && !box->isTrigger() && tilt > 5.f && tilt < 30.f;
    }
    EXPECT_GE(ramps, 2);
}
