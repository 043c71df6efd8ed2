// The ground of the gameplay scene: one terrain of a few square kilometres that the physics
// ride on precisely, level under every layout, with hills, a lake, a river and its bridges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/headless_world.hpp"
#include "common/walkable_ground.hpp"
#include "core/PrefsManager.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "play/LevelManger.hpp"

namespace {

class WorldTerrainTest : public ::testing::Test {
protected:
    WorldTerrainTest() : world(test::HeadlessWorld::Options{.copyGameContent = true}) {
        PrefsManager::SetGameMode("free");
        world.loadGameScene("For AI Testing");
        world.frames(2);
    }
    // The terrain the environment builds from its data at each load: drawn and solid.
    eng::TerrainCollider& terrain() { return world.component<eng::TerrainCollider>("/Terrain"); }
    // The data's own height at a world point, bilinear as a heightfield's two triangles agree on
    // at the cell corners and centre lines.
    float sampleAt(float x, float z) {
        eng::TerrainCollider& t = terrain();
        const eng::Vec3 origin = t.transform().position();
        const float cell = t.cellSize();
        const int ix = static_cast<int>(std::lround((x - origin.x) / cell)), iz = static_cast<int>(std::lround((z - origin.z) / cell));
        return origin.y + t.heights()[static_cast<std::size_t>(iz * (t.width() + 1) + ix)];
    }
    std::optional<eng::RaycastHit> down(float x, float z, eng::QueryFilter filter = {}) {
        return eng::PhysicsWorld::of(world.engine())->raycast({x, 200.f, z}, {0.f, -1.f, 0.f}, 400.f, filter);
    }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(WorldTerrainTest, RaysMeetTheTerrainWhereItsDataSaysEvenAtTheFarCorners) {
    eng::TerrainCollider& t = terrain();
    const eng::Vec3 origin = t.transform().position();
    const float width = t.width() * t.cellSize(), depth = t.depth() * t.cellSize();
    EXPECT_GE(width * depth, 4e6f) << "a few square kilometres";
    int checked = 0;
    for (float fx : {0.01f, 0.25f, 0.5f, 0.75f, 0.99f})
        for (float fz : {0.01f, 0.3f, 0.6f, 0.99f}) {
            // Sample points, so that both triangles of a cell give the same height.
            const float cell = t.cellSize();
            const float x = origin.x + std::round(fx * width / cell) * cell;
            const float z = origin.z + std::round(fz * depth / cell) * cell;
            const auto hit = down(x, z);
            ASSERT_TRUE(hit) << x << " " << z;
            if (hit->collider != &t) continue; // a rock, a tree or a bridge stands there
            EXPECT_NEAR(hit->point.y, sampleAt(x, z), 0.01f) << x << " " << z;
            ++checked;
        }
    EXPECT_GE(checked, 15);
}

TEST_F(WorldTerrainTest, EveryStartPointAndTheFreeRideStartStandOnLevelGround) {
    LevelManger& manager = *LevelManger::instance;
    std::vector<eng::Vec3> starts = {manager.carPositionFreeMode->transform().position()};
    for (const auto& p : manager.Playerpositions) starts.push_back(p.playerposition->transform().position());
    const eng::QueryFilter notTheBike{.ignoreHierarchy = manager.selectPlayer.get()};
    for (const eng::Vec3& s : starts)
        for (float dx : {-20.f, 0.f, 20.f})
            for (float dz : {-20.f, 0.f, 40.f}) {
                const auto hit = down(s.x + dx, s.z + dz, notTheBike);
                ASSERT_TRUE(hit);
                EXPECT_NEAR(hit->point.y, 0.f, 0.01f) << "around " << s.x << " " << s.z;
            }
}

TEST_F(WorldTerrainTest, HillsRiseAroundTheLevelsAndWaterFillsTheLakeAndTheRiver) {
    eng::TerrainCollider& t = terrain();
    const auto [low, high] = std::minmax_element(t.heights().begin(), t.heights().end());
    EXPECT_GE(*high, 20.f) << "hills";
    EXPECT_LE(*low, -2.f) << "hollows for water";
    auto wet = [&](const eng::GameObject& group) {
        int n = 0;
        for (const auto& water : group.children()) n += water->compareTag("Water");
        return n;
    };
    EXPECT_GE(wet(world.object("/Environment/World/River")), 10) << "a river across the map";
    EXPECT_GE(wet(world.object("/Environment/World/Lake")), 1);
    // Each bridge carries a rider over the river at road level, and water lies below its deck.
    const auto& bridges = world.object("/Environment/World/Bridges").children();
    ASSERT_GE(bridges.size(), 2u);
    for (const auto& bridge : bridges) {
        const eng::Vec3 p = bridge->transform().position();
        const auto deck = down(p.x, p.z);
        ASSERT_TRUE(deck);
        EXPECT_EQ(deck->object, bridge.get());
        EXPECT_NEAR(deck->point.y, 0.f, 0.01f);
        const auto below = eng::PhysicsWorld::of(world.engine())
                               ->raycast({p.x, -0.65f, p.z}, {0.f, -1.f, 0.f}, 10.f, {.hitTriggers = true});
        ASSERT_TRUE(below);
        EXPECT_TRUE(below->object->compareTag("Water")) << bridge->path();
    }
}
