// The ground of the gameplay scene: one terrain of a few square kilometres that the physics
// ride on precisely, level under every layout, with hills, a lake, a river and its bridges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/headless_world.hpp"
#include "common/walkable_ground.hpp"
#include "core/PrefsManager.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "play/ChangeEnviroment.hpp"
#include "play/LevelManger.hpp"

namespace {

// The constructor body runs after the world exists and before the scene loads, so whatever reads
// the game mode during loading finds "free". Each test gets its own fixture and so a freshly
// loaded scene.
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
        // Picks the nearest sample instead of interpolating, so the result is exact for points
        // that lie on the grid. Rounding absorbs float error: 6.9999 becomes 7, where a plain cast
        // would give 6. The point must lie on the terrain, as the indices are not clamped.
        const int ix = static_cast<int>(std::lround((x - origin.x) / cell)), iz = static_cast<int>(std::lround((z - origin.z) / cell));
        // Samples lie row by row along x, with one more sample than cells in a row. With a width
        // of 4 cells, ix 2 and iz 1 give index 1 * 5 + 2 = 7. Heights are relative to the
        // terrain's origin, hence the added y.
        return origin.y + t.heights()[static_cast<std::size_t>(iz * (t.width() + 1) + ix)];
    }
    // The ray runs from y 200 down to y -200 and gives an empty result when it meets nothing. It
    // may stop at a prop or a bridge above the ground, so callers that need the terrain compare
    // the collider.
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
    // 4e6 square metres are 4 square kilometres, for example 2000 m by 2000 m.
    EXPECT_GE(width * depth, 4e6f) << "a few square kilometres";
    int checked = 0;
    // Five by four fractions give 20 points. The outer ones stay one percent inside the border, so
    // that a ray near a corner still has ground below it.
    for (float fx : {0.01f, 0.25f, 0.5f, 0.75f, 0.99f})
        for (float fz : {0.01f, 0.3f, 0.6f, 0.99f}) {
            // Sample points, so that both triangles of a cell give the same height.
            const float cell = t.cellSize();
            // Snaps to the grid that sampleAt reads. With a width of 2000 and a cell of 8, fx 0.25
            // gives 62.5 cells, rounded to 63, so x lies 504 from the origin.
            const float x = origin.x + std::round(fx * width / cell) * cell;
            const float z = origin.z + std::round(fz * depth / cell) * cell;
            const auto hit = down(x, z);
            ASSERT_TRUE(hit) << x << " " << z;
            if (hit->collider != &t) continue; // a rock, a tree or a bridge stands there
            EXPECT_NEAR(hit->point.y, sampleAt(x, z), 0.01f) << x << " " << z;
            ++checked;
        }
    // At most five of the 20 points may be lost to props; without this floor the test could pass
    // having compared almost nothing.
    EXPECT_GE(checked, 15);
}

TEST_F(WorldTerrainTest, EveryStartPointAndTheFreeRideStartStandOnLevelGround) {
    LevelManger& manager = *LevelManger::instance;
    std::vector<eng::Vec3> starts = {manager.carPositionFreeMode->transform().position()};
    for (const auto& p : manager.Playerpositions) starts.push_back(p.playerposition->transform().position());
    // The player's bike may stand at a start point, where the ray from above would meet it before
    // the ground.
    const eng::QueryFilter notTheBike{.ignoreHierarchy = manager.selectPlayer.get()};
    // Nine rays per start cover 40 m in x and 60 m in z, so a slope beginning close to the start
    // is noticed, not just one under the point itself.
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
    // These are raw samples relative to the terrain's origin, not world heights.
    const auto [low, high] = std::minmax_element(t.heights().begin(), t.heights().end());
    EXPECT_GE(*high, 20.f) << "hills";
    EXPECT_LE(*low, -2.f) << "hollows for water";
    // Counts direct children, not deeper ones; a tag match adds 1 and a miss adds 0.
    auto wet = [&](const eng::GameObject& group) {
        int n = 0;
        for (const auto& water : group.children()) n += water->compareTag("Water");
        return n;
    };
    EXPECT_GE(wet(world.object("/Environment/World/River")), 10) << "a river across the map";
    EXPECT_GE(wet(world.object("/Environment/World/Lake")), 1);
    // Each bridge carries a rider over the river at road level, and water lies below its deck.
    const auto& bridges = world.object("/Environment/World/Bridges").children();
    // Stops here when bridges are lacking, since the loop below would pass without checking
    // anything on an empty list.
    ASSERT_GE(bridges.size(), 2u);
    for (const auto& bridge : bridges) {
        const eng::Vec3 p = bridge->transform().position();
        const auto deck = down(p.x, p.z);
        ASSERT_TRUE(deck);
        // The first thing met from above must be the bridge's own object, so neither the terrain
        // nor a prop may cover its middle.
        EXPECT_EQ(deck->object, bridge.get());
        EXPECT_NEAR(deck->point.y, 0.f, 0.01f);
        // Starting at -0.65 puts the ray below road level and past the deck, which would otherwise
        // be hit first. It reaches down to -10.65 and accepts trigger colliders as well.
        const auto below = eng::PhysicsWorld::of(world.engine())
                               ->raycast({p.x, -0.65f, p.z}, {0.f, -1.f, 0.f}, 10.f, {.hitTriggers = true});
        ASSERT_TRUE(below);
        EXPECT_TRUE(below->object->compareTag("Water")) << bridge->path();
    }
}

namespace {

// Distance on the ground plane from a point to a segment.
float toSegment(eng::Vec3 p, eng::Vec3 a, eng::Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
    // t is the nearest point's fraction along the segment, clamped to its ends. From a (0, 0) to b
    // (10, 0), the point (13, 4) gives 1.3, clamped to 1, and a distance of 5. A segment without
    // length uses t 0, which avoids dividing by zero.
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.f, 1.f) : 0.f;
    return std::hypot(a.x + t * dx - p.x, a.z + t * dz - p.z);
}

// Walks depth first and leaves out the object itself. It appends to the list, so calls for several
// roots add up.
void positionsUnder(const eng::GameObject& object, std::vector<eng::Vec3>& out) {
    for (const auto& child : object.children()) {
        out.push_back(child->transform().position());
        positionsUnder(*child, out);
    }
}

} // namespace

TEST_F(WorldTerrainTest, SceneryOfTheChosenLookStandsOffTheRoadsWaterAndRoutesAndOnlyPropsNearThemAreSolid) {
    // The roads' middle lines, from their drawn pieces (12 m wide boxes laid along their yaw).
    std::vector<std::pair<eng::Vec3, eng::Vec3>> roads;
    for (const auto& piece : world.object("/Environment/World/Roads").children()) {
        // The first child's z scale is the piece's length. A length of 100 centred at z 50 and
        // facing along z gives a line from z 0 to z 100.
        const float half = piece->children().at(0)->transform().localScale().z / 2;
        const eng::Vec3 p = piece->transform().position(), f = piece->transform().forward();
        roads.emplace_back(p - f * half, p + f * half);
    }
    ASSERT_GE(roads.size(), 10u);
    // Every object of every career layout and of free ride: gates, waypoints, zones, coins, ramps.
    std::vector<eng::Vec3> routes;
    positionsUnder(world.object("/Levels"), routes);
    positionsUnder(world.object("/FreeRide"), routes);
    ASSERT_GE(routes.size(), 500u);
    // Measures to the middle line, not to the road's edge. An empty list would return 1e9 and
    // satisfy every distance check, which is why the sizes are asserted above.
    auto nearestRoad = [&](eng::Vec3 p) {
        float best = 1e9f;
        for (const auto& [a, b] : roads) best = std::min(best, toSegment(p, a, b));
        return best;
    };
    auto nearestRoute = [&](eng::Vec3 p) {
        float best = 1e9f;
        for (const eng::Vec3& r : routes) best = std::min(best, std::hypot(p.x - r.x, p.z - r.z));
        return best;
    };

    // This index selects from both names and plantsOf, so the two must keep the same order.
    const int look = ChangeEnviroment::Instance->selectedtexture;
    const char* names[] = {"Meadow", "Desert", "Snow"};
    const std::set<std::string> plantsOf[] = {{"models/tree_broadleaf.glb", "models/tree_pine.glb", "models/bush.glb"},
                                              {"models/cactus.glb", "models/bush_dry.glb"},
                                              {"models/tree_pine_snow.glb", "models/bush_snow.glb"}};
    // Only the chosen look's plants are placed.
    const auto& placed = world.object("/Environment/World/Scenery/Plants").children();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->name(), names[look]);

    // Hides the fixture's down. It starts 30 above the prop, reaches 10 below it, and also sees
    // triggers.
    const auto& down = [&](eng::Vec3 p) {
        return eng::PhysicsWorld::of(world.engine())->raycast({p.x, p.y + 30.f, p.z}, {0.f, -1.f, 0.f}, 40.f, {.hitTriggers = true});
    };
    std::map<std::string, int> kinds;
    int props = 0, solid = 0, farAndSolid = 0, farProps = 0;
    for (const std::string& group : {std::string("Farms"), std::string("Rocks"), std::string("Plants/") + names[look]}) {
        for (const auto& prop : world.object("/Environment/World/Scenery/" + group).children()) {
            const eng::Vec3 p = prop->transform().position();
            const auto* look = prop->getComponentInChildren<eng::MeshRenderer>(true);
            ASSERT_NE(look, nullptr) << prop->path();
            EXPECT_TRUE(look->isStatic) << prop->path();
            ++kinds[look->mesh];
            ++props;
            const float road = nearestRoad(p), route = nearestRoute(p);
            // Roads are 12 m wide, so 13 m from the middle line leaves 7 m beside the edge.
            EXPECT_GE(road, 13.f) << prop->path() << " stands on a road";
            EXPECT_GE(route, 17.f) << prop->path() << " stands in a layout";
            if (const auto hit = down(p)) {
                EXPECT_FALSE(hit->object->compareTag("Water")) << prop->path() << " stands in water";
            }
            const bool collides = prop->getComponentInChildren<eng::Collider>(true) != nullptr;
            solid += collides;
            // Both distances must exceed 200: a prop 250 from a road but 150 from a layout counts
            // as near.
            const bool far = std::min(road, route) > 200.f;
            farAndSolid += collides && far;
            farProps += far;
        }
    }
    EXPECT_GE(props, 1000);
    EXPECT_GE(farProps, 500) << "woods on the hills";
    EXPECT_EQ(farAndSolid, 0) << "props far from the roads and layouts are looks only";
    // Fewer than a third may be solid: of 1000 props, 333 pass and 334 fail.
    EXPECT_LT(solid * 3, props) << "most props carry no collider";
    EXPECT_GE(solid, 20) << "the farms by the roads are solid";
    for (const char* building : {"models/house.glb", "models/shed.glb", "models/fence.glb", "models/rock.glb"})
        EXPECT_GE(kinds[building], 10) << building;
    for (const std::string& plant : plantsOf[look]) EXPECT_GE(kinds[plant], 50) << plant;
    // No other look's plants stand in this one.
    int plants = 0;
    for (const auto& [mesh, n] : kinds) plants += plantsOf[look].count(mesh) ? n : 0;
    // The chosen look's plants and the four building and rock meshes must add up to the total, so
    // one prop with another mesh breaks the equality.
    EXPECT_EQ(plants + kinds["models/house.glb"] + kinds["models/shed.glb"] + kinds["models/fence.glb"] + kinds["models/rock.glb"], props);
}
