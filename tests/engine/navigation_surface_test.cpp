/*
 * Loads small levels into a headless world and checks the navmesh baked from their colliders:
 * paths bend around a wall, respect layers and hierarchy, and come back empty without a mesh. A
 * test describes its level as json, NavLevel turns that into a scene and runs one frame, and the
 * queries then go to the surface on the level root. The path checks are plain geometry in the XZ
 * plane: crosses clips one leg against a rectangle, and goesAroundTheWall applies it to each leg.
 * As kWall is fixed, the test that turns the wall brings its own rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/headless_world.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/register_navigation.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"

using nlohmann::json;
using eng::Vec3;

namespace {

// The XZ footprint of the wall every level here has: 1 m thick, 12 m long along Z.
struct Footprint {
    float minX, maxX, minZ, maxZ;
};
// Has to agree with wallBox(): centre 0 with sizes 1 and 12 gives -0.5..0.5 and -6..6.
constexpr Footprint kWall{-0.5f, 0.5f, -6.f, 6.f};

// Reaches from -10 to 10 in X and Z, so 4 m of ground remain past each end of the wall for a
// detour.
json groundBox() { return test::colliderBox("Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f}); } // top at y = 0
json wallBox() { return test::colliderBox("Wall", {0.f, 1.5f, 0.f}, {1.f, 3.f, 12.f}); }

// Whether the segment a-b passes over the footprint (clipped against it, Liang-Barsky).
bool crosses(Vec3 a, Vec3 b, const Footprint& f) {
    // The part of the segment inside the footprint, as fractions of its length; each axis narrows
    // it. From (-5, 2) to (5, 2) against kWall, X gives 4.5/10..5.5/10 = 0.45..0.55 and Z leaves
    // that alone, so it crosses.
    float enter = 0.f, leave = 1.f;
    const float d[2] = {b.x - a.x, b.z - a.z};
    const float lo[2] = {f.minX - a.x, f.minZ - a.z};
    const float hi[2] = {f.maxX - a.x, f.maxZ - a.z};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's edges there is nothing to divide by: the segment lies between
        // them for its whole length or not at all. Lying exactly on an edge counts as inside.
        if (std::abs(d[axis]) < 1e-9f) {
            if (lo[axis] > 0.f || hi[axis] < 0.f) return false;
            continue;
        }
        float t0 = lo[axis] / d[axis], t1 = hi[axis] / d[axis];
        // A segment running towards the negative side meets the high edge first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Two conditions: no leg touches the footprint, and some corner lies past an end of the wall while
// still near it in X. Without the second, a path that stops short on the near side would pass. An
// empty path gives false.
bool goesAroundTheWall(const std::vector<Vec3>& path) {
    for (std::size_t i = 1; i < path.size(); ++i)
        if (crosses(path[i - 1], path[i], kWall)) return false;
    return std::any_of(path.begin(), path.end(), [](Vec3 c) { return std::abs(c.z) > kWall.maxZ && std::abs(c.x) < 2.f; });
}

class NavLevel {
public:
    // A level root carrying the surface, with `children` under it, and `otherRoots` beside it.
    explicit NavLevel(json children, json surfaceFields = json::object(), json otherRoots = json::array(),
                      json levelPlacement = json::object()) {
        // Both registrations precede loadScene because the scene names its components by type
        // string.
        auto& engine = world.engine();
        engine.setPhysics(std::make_unique<eng::PhysicsWorld>(engine));
        eng::registerPhysicsComponents(engine.types());
        eng::registerNavigationComponents(engine.types());
        json surface = {{"type", "NavMeshSurface"}};
        // Overwrites or adds keys, so a test states just the fields it cares about.
        surface.update(surfaceFields);
        json level = {{"name", "Level"}, {"components", json::array({surface})}, {"children", children}};
        level.update(levelPlacement);
        json roots = json::array({level});
        // These become siblings of "Level", outside the hierarchy of the surface.
        for (const auto& root : otherRoots) roots.push_back(root);
        world.loadScene("Nav", roots);
        // No test here asks for a bake; they rely on this frame having started the level.
        world.frames(1);
    }
    eng::NavMeshSurface& surface() { return world.component<eng::NavMeshSurface>("/Level"); }
    test::HeadlessWorld world;
};

} // namespace

TEST(NavMeshSurfaceTest, BakesAtLoadAndPathsLeadAroundTheWall) {
    NavLevel level(json::array({groundBox(), wallBox()}));
    auto& surface = level.surface();
    ASSERT_TRUE(surface.isBuilt()) << "built when the level started, before anyone asked";
    EXPECT_EQ(eng::NavMeshSurface::active(level.world.engine()), &surface);

    // Both points are at z = 2, so the straight line runs into the wall, and the end at z = 6 is
    // the nearer way round.
    const Vec3 from{-5.f, 0.f, 2.f}, to{5.f, 0.f, 2.f};
    const auto path = surface.findPath(from, to);
    // Two points would be a straight line; a detour needs at least one corner between them.
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(glm::distance(path.front(), from), 0.3f);
    EXPECT_LT(glm::distance(path.back(), to), 0.3f);
    EXPECT_TRUE(goesAroundTheWall(path));
    for (Vec3 corner : path) {
        EXPECT_NEAR(corner.y, 0.f, 0.25f) << "on the ground, not on the wall";
        // A point is clear of a rectangle as soon as one axis is, hence the larger of the two
        // distances. A corner at (0, 6.4) is -0.5 off in X but 0.4 off in Z, and passes.
        EXPECT_GT(std::max(std::abs(corner.x) - kWall.maxX, std::abs(corner.z) - kWall.maxZ), 0.3f)
            << "kept an agent radius off the wall";
    }
}

TEST(NavMeshSurfaceTest, BakesCollidersWhereTheyAreInTheWorld) {
    // The level moved and raised, the wall turned to lie along X: it now parts -Z from +Z.
    json wall = wallBox();
    wall["rotation"] = {0, 90, 0};
    NavLevel level(json::array({groundBox(), wall}), json::object(), json::array(), {{"position", {30, 2, 0}}});
    // The quarter turn swaps the wall's extents, and the level's position shifts its centre to x =
    // 30. The ground's top is now at y = 2.
    const Footprint turned{30.f - 6.f, 30.f + 6.f, -0.5f, 0.5f};

    const auto across = level.surface().findPath({32.f, 2.f, -5.f}, {32.f, 2.f, 5.f});
    ASSERT_FALSE(across.empty());
    EXPECT_NEAR(across.back().z, 5.f, 0.3f);
    for (std::size_t i = 1; i < across.size(); ++i) EXPECT_FALSE(crosses(across[i - 1], across[i], turned));
    EXPECT_TRUE(std::any_of(across.begin(), across.end(), [](Vec3 c) { return std::abs(c.x - 30.f) > 6.f; }));
    for (Vec3 corner : across) EXPECT_NEAR(corner.y, 2.f, 0.25f);

    // A wall baked without its turn would stand at x = 29.5..30.5 across this line and force a
    // corner, so two points prove the rotation was used.
    EXPECT_EQ(level.surface().findPath({25.f, 2.f, 2.f}, {35.f, 2.f, 2.f}).size(), 2u) << "nothing in the way along X";
}

TEST(NavMeshSurfaceTest, NearestPointFindsTheGroundBesideAndBelow) {
    NavLevel level(json::array({groundBox(), wallBox()}));
    auto& surface = level.surface();

    const auto below = surface.nearestPoint({3.f, 1.5f, 3.f});
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->x, 3.f, 0.05f);
    EXPECT_NEAR(below->z, 3.f, 0.05f);
    EXPECT_NEAR(below->y, 0.f, 0.25f);

    // Starts at the centre of the wall's footprint. The faces along X are 0.5 m away and the ends
    // 6 m, so the way out is sideways with z unchanged; either side is equally near, hence the abs
    // below.
    const auto inWall = surface.nearestPoint({0.f, 0.f, 0.f});
    ASSERT_TRUE(inWall);
    EXPECT_GT(std::abs(inWall->x), kWall.maxX + 0.3f) << "pushed out of the wall to where an agent fits";
    EXPECT_NEAR(inWall->z, 0.f, 0.05f);

    // The ground ends at x = 10, 30 m short of this point. A path from such a start is empty, not
    // begun at the nearest edge.
    EXPECT_FALSE(surface.nearestPoint({40.f, 0.f, 0.f})) << "far off the level";
    EXPECT_TRUE(surface.findPath({40.f, 0.f, 0.f}, {5.f, 0.f, 0.f}).empty());
}

TEST(NavMeshSurfaceTest, EachKindOfStaticGroundIsWalkable) {
    // A 20 m square of ground made three ways; the terrain climbs 0.1 m per metre along +X.
    const json mesh = {{"name", "Ground"},
                       {"components", json::array({{{"type", "MeshCollider"},
                                                    {"vertices", {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}},
                                                    // wound one way, then the other: both count
                                                    {"triangles", {0, 3, 2, 0, 1, 2}}}})}};
    // 21 samples a side for 20 cells. With the corner at x = -10, x = -5 is sample 5 at 0.5 m and
    // x = 5 is sample 15 at 1.5 m, the heights expected below.
    json heights = json::array();
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 20; ++x) heights.push_back(0.1 * x);
    const json terrain = {{"name", "Ground"},
                          {"position", {-10, 0, -10}},
                          {"components", json::array({{{"type", "TerrainCollider"}, {"width", 20}, {"depth", 20},
                                                       {"cellSize", 1.0}, {"heights", heights}}})}};
    struct Case {
        const char* name;
        json ground;
        float heightAtStart, heightAtEnd; // metres, of the ground at x = -5 and x = 5
    };
    const Case cases[] = {{"test::colliderBox", groundBox(), 0.f, 0.f}, {"mesh", mesh, 0.f, 0.f}, {"terrain", terrain, 0.5f, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavLevel level(json::array({c.ground, wallBox()}));
        const auto path = level.surface().findPath({-5.f, c.heightAtStart, 2.f}, {5.f, c.heightAtEnd, 2.f});
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(goesAroundTheWall(path));
        EXPECT_NEAR(path.back().x, 5.f, 0.3f);
        EXPECT_NEAR(path.front().y, c.heightAtStart, 0.2f);
        EXPECT_NEAR(path.back().y, c.heightAtEnd, 0.2f);
    }
}

TEST(NavMeshSurfaceTest, CollidersOnLayersLeftOutAreWalkedAroundEvenWhenLow) {
    // A low slab (0.2 m, easily climbed) in the wall's place, on a layer of its own.
    struct Case {
        const char* name;
        const char* slabLayer;
        json walkableLayers;
        bool detours;
    };
    // An empty list stands for every layer. The second case shows that a collider on an omitted
    // layer is still an obstacle: it is not ignored, which would give a straight path.
    const Case cases[] = {
        {"every layer walkable", "Water", json::array(), false},
        {"slab on a layer left out", "Water", json::array({"Default"}), true},
        {"slab on a listed layer", "Water", json::array({"Default", "Water"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json slab = test::colliderBox("Slab", {0.f, 0.1f, 0.f}, {1.f, 0.2f, 12.f});
        slab["layer"] = c.slabLayer;
        NavLevel level(json::array({groundBox(), slab}), {{"walkableLayers", c.walkableLayers}});
        const auto path = level.surface().findPath({-5.f, 0.f, 2.f}, {5.f, 0.f, 2.f});
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(goesAroundTheWall(path), c.detours);
        // A path that stopped at the slab would also count as no detour, so arrival is checked by
        // itself.
        EXPECT_NEAR(path.back().x, 5.f, 0.3f);
    }
}

TEST(NavMeshSurfaceTest, TriggersMovingThingsAndOtherHierarchiesDoNotBlock) {
    struct Case {
        const char* name;
        bool underTheSurface;
        json wallFields;     // merged into the wall's BoxCollider
        json extraComponent; // added to the wall object, if any
        bool blocks;
    };
    // The first case is the control: the same wall does block when nothing exempts it. A null
    // extraComponent means none is added.
    const Case cases[] = {
        {"static wall", true, json::object(), nullptr, true},
        {"trigger", true, {{"isTrigger", true}}, nullptr, false},
        {"wall on a body", true, json::object(), {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, false},
        {"wall carried by an agent", true, json::object(), {{"type", "NavMeshAgent"}}, false},
        {"wall outside the surface", false, json::object(), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json wall = wallBox();
        wall["components"][0].update(c.wallFields);
        if (!c.extraComponent.is_null()) wall["components"].push_back(c.extraComponent);
        // Both arms are temporaries of the same type, so the chosen one is built directly in level
        // and no NavLevel is copied or moved.
        NavLevel level = c.underTheSurface ? NavLevel(json::array({groundBox(), wall}))
                                           : NavLevel(json::array({groundBox()}), json::object(), json::array({wall}));
        const auto path = level.surface().findPath({-5.f, 0.f, 2.f}, {5.f, 0.f, 2.f});
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(goesAroundTheWall(path), c.blocks);
        if (!c.blocks) {
            EXPECT_EQ(path.size(), 2u) << "straight across";
        }
    }
}

TEST(NavMeshSurfaceTest, AnUnreachableDestinationEndsAsCloseAsTheGroundAllows) {
    // The wall runs the full width of the ground: the far side cannot be reached.
    NavLevel level(json::array({groundBox(), test::colliderBox("Wall", {0.f, 1.5f, 0.f}, {1.f, 3.f, 20.f})}));
    const auto path = level.surface().findPath({-5.f, 0.f, 2.f}, {5.f, 0.f, 2.f});
    ASSERT_FALSE(path.empty());
    EXPECT_LT(path.back().x, 0.f) << "stays on the near side";
    // The wall's near face is at x = -0.5 and the mesh keeps an agent radius off it, so the end
    // falls a little before the face.
    EXPECT_GT(path.back().x, -1.5f) << "right up against the wall";
    EXPECT_NEAR(path.back().z, 2.f, 0.3f);
}

TEST(NavMeshSurfaceTest, ALevelWithNothingWalkableLogsAndHasNoMesh) {
    NavLevel level(json::array({{{"name", "Empty"}}}));
    EXPECT_FALSE(level.surface().isBuilt());
    // The component exists, yet a surface without a mesh is not handed out as the active one.
    EXPECT_EQ(eng::NavMeshSurface::active(level.world.engine()), nullptr);
    EXPECT_TRUE(level.surface().findPath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}).empty());
    EXPECT_TRUE(level.world.log().contains("navmesh of /Level not built"));
}

TEST(NavMeshSurfaceTest, GeometryThinnerThanACellFailsTheBakeWithoutCrashing) {
    struct Case {
        const char* what;
        Vec3 size;
        json placement;
    };
    const Case cases[] = {
        {"a test::colliderBox with no depth", {1.f, 1.f, 0.f}, json::object()},
        {"a test::colliderBox with no width", {0.f, 1.f, 1.f}, json::object()},
        {"a test::colliderBox scaled flat", {1.f, 1.f, 1.f}, {{"scale", {1, 1, 0}}}},
        {"a point", {0.f, 0.f, 0.f}, json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json flat = test::colliderBox("Flat", {0.f, 0.f, 0.f}, c.size);
        flat.update(c.placement);
        NavLevel level(json::array({flat}));
        EXPECT_FALSE(level.surface().isBuilt());
        // A failed bake leaves the surface usable: a query answers with an empty path.
        EXPECT_TRUE(level.surface().findPath({0.f, 0.f, 0.f}, {0.1f, 0.f, 0.f}).empty());
        EXPECT_TRUE(level.world.log().contains("thinner than half a cell"));
        level.world.frames(2); // the level goes on
    }
}
