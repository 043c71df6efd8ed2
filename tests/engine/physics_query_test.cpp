/*
 * Builds one small scene, a bike held above a crate, a trigger zone and the ground, and checks
 * what ray casts, sphere casts and overlaps report from it. The fixture sets up the scene and
 * steps once; the tests then send queries, often straight down from inside the bike, and tell the
 * answers apart by object and height. Several tests change the scene first and step in between,
 * since some changes show in queries at once and others from the next step on. Filters pass over
 * objects by layer or by hierarchy, and over triggers unless asked for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace {

using eng::GameObject;
using eng::QueryFilter;
using eng::RaycastHit;
using eng::Vec3;

constexpr Vec3 kDown{0.f, -1.f, 0.f};

using Scratch = test::TempDir;

// A bike standing above a crate on the "Props" layer, a trigger volume and the ground:
//   y 3.0  bike body (box 1 x 0.5 x 2, body on the root), the rays start inside it
//   y 2.7  top of the bike's rack (child object on "Props", 2.5 .. 2.7)
//   y 2.4  top of the bike's wheel (child object, sphere 0.4 m at y 2)
//   y 1.4  top of the trigger zone (1.2 .. 1.4)
//   y 1.0  top of the crate (0.5 .. 1.0), layer "Props"
//   y 0.0  top of the ground
class Queries : public ::testing::Test {
protected:
    Queries() : engine(test::quietConfig(scratch.path())) {
        auto world = std::make_unique<eng::PhysicsWorld>(engine);
        physics = world.get();
        engine.setPhysics(std::move(world));

        bike = &engine.createObject("Bike");
        bike->setLayer("Vehicle");
        bike->transform().setPosition({0.f, 3.f, 0.f});
        bike->addComponent<eng::BoxCollider>().setSize({1.f, 0.5f, 2.f});
        // Kinematic, so gravity leaves the bike at y = 3 and the heights listed above still hold
        // in tests that run many steps.
        bike->addComponent<eng::Rigidbody>().setKinematic(true);
        wheel = &engine.createObject("Wheel", bike);
        wheel->setLayer("Vehicle");
        wheel->transform().setLocalPosition({0.f, -1.f, 0.f});
        wheel->addComponent<eng::SphereCollider>().setRadius(0.4f);
        GameObject& rack = engine.createObject("Rack", bike);
        // The rack belongs to the bike but shares the crate's layer, so a filter by layer and a
        // filter by hierarchy give different answers.
        rack.setLayer("Props");
        rack.transform().setLocalPosition({0.f, -0.4f, 0.f});
        rack.addComponent<eng::BoxCollider>().setSize({0.6f, 0.2f, 0.6f});

        box("Zone", {0.f, 1.3f, 0.f}, {4.f, 0.2f, 4.f}).getComponent<eng::BoxCollider>()->setTrigger(true);
        box("Crate", {0.f, 0.75f, 0.f}, {1.f, 0.5f, 1.f}).setLayer("Props");
        box("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
        engine.step(test::kPhysicsFrame);
    }

    GameObject& box(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<eng::BoxCollider>().setSize(size);
        return o;
    }

    // Starts at the centre of the bike's own box, which spans y 2.75 to 3.25. A ray does not
    // report the box it starts in, so the first thing below counts, and its distance is 3 minus
    // the height of its top.
    std::optional<RaycastHit> down(const QueryFilter& filter) { return physics->raycast({0.f, 3.f, 0.f}, kDown, 10.f, filter); }

    Scratch scratch;
    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
    GameObject* bike = nullptr;
    GameObject* wheel = nullptr;
};

TEST_F(Queries, ARaycastReportsTheNearestColliderTheFilterLetsThrough) {
    struct Case {
        const char* what;
        QueryFilter filter;
        const char* object;
        const char* layer;
        float distance;
    };
    // Distances are 3 minus the height of a top: wheel 3 - 2.4 = 0.6, zone 3 - 1.4 = 1.6, crate 3
    // - 1 = 2. Ignoring "Props" drops rack and crate together; ignoring the bike's hierarchy drops
    // body, rack and wheel; ignoring the wheel's drops the wheel but not its parent or the rack
    // beside it.
    const Case cases[] = {
        {"everything solid", {}, "Rack", "Props", 0.3f},
        {"not props, even on the bike", {.ignoreLayers = {"Props"}}, "Wheel", "Vehicle", 0.6f},
        {"not the bike's layer", {.ignoreLayers = {"Vehicle"}}, "Rack", "Props", 0.3f},
        {"not the bike's layers", {.ignoreLayers = {"Vehicle", "Props"}}, "Ground", "Default", 3.f},
        {"not the bike itself", {.ignoreHierarchy = bike}, "Crate", "Props", 2.f},
        {"not the bike, triggers too", {.ignoreHierarchy = bike, .hitTriggers = true}, "Zone", "Default", 1.6f},
        {"not the bike, not props", {.ignoreLayers = {"Props"}, .ignoreHierarchy = bike}, "Ground", "Default", 3.f},
        {"unknown layers change nothing", {.ignoreLayers = {"Water"}, .ignoreHierarchy = bike}, "Crate", "Props", 2.f},
        {"not the wheel, the rest of its body still", {.ignoreHierarchy = wheel}, "Rack", "Props", 0.3f},
        {"not the wheel, not props", {.ignoreLayers = {"Props"}, .ignoreHierarchy = wheel}, "Ground", "Default", 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = down(c.filter);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.object);
        EXPECT_EQ(hit->layer, c.layer);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, 3.f - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
        EXPECT_EQ(hit->collider, hit->object->getComponent<eng::Collider>());
    }
}

// The wheel has no Rigidbody of its own, so the hit gives the one above it on the bike, and a
// caller can tell the part from the whole. The ground has no body at all, hence null.
TEST_F(Queries, AHitOnAPartOfABodyNamesThatPartAndTheBody) {
    const auto hit = down({.ignoreLayers = {"Props"}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, wheel);
    EXPECT_EQ(hit->body, bike->getComponent<eng::Rigidbody>());

    const auto ground = physics->raycast({5.f, 3.f, 5.f}, kDown, 10.f);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->body, nullptr);
}

// ignoreHierarchy has to go by the parents objects have when the query is made, not by the
// compound built at the last step. The bike and rack stay filtered while the wheel shows up at the
// same 0.6 m, before and after the step at the end of the first pass.
TEST_F(Queries, APartThatLeftTheIgnoredHierarchyIsHitBeforeItsBodyIsRebuilt) {
    const QueryFilter notTheBikeNorProps{.ignoreLayers = {"Props"}, .ignoreHierarchy = bike};
    ASSERT_EQ(down(notTheBikeNorProps)->object->name(), "Ground");
    wheel->setParent(nullptr); // stays where it is, still in the bike's compound until the next step
    for (const char* when : {"before the step", "after it"}) {
        SCOPED_TRACE(when);
        const auto hit = down(notTheBikeNorProps);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, wheel);
        EXPECT_NEAR(hit->distance, 0.6f, 1e-3f);
        engine.step(test::kPhysicsFrame);
    }
}

// Three ways to miss: nothing above once the bike is ignored, a reach of 2.9 m with the ground 3 m
// down, and a zero direction, which must give an empty result.
TEST_F(Queries, NothingWithinReachIsNoHit) {
    EXPECT_FALSE(physics->raycast({0.f, 3.f, 0.f}, {0.f, 1.f, 0.f}, 50.f, {.ignoreHierarchy = bike}));
    EXPECT_FALSE(physics->raycast({5.f, 3.f, 5.f}, kDown, 2.9f));
    EXPECT_FALSE(physics->raycast({5.f, 3.f, 5.f}, Vec3{0.f}, 10.f));
}

TEST_F(Queries, ASphereCastStopsWhereTheSphereFirstTouches) {
    // The crate's edge is at x = 0.5: a ray at x = 0.6 passes it, a 0.25 m sphere does not.
    const Vec3 from{0.6f, 3.f, 0.f};
    const QueryFilter notTheBike{.ignoreHierarchy = bike};

    const auto ray = physics->raycast(from, kDown, 10.f, notTheBike);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name(), "Ground");

    // The distance is how far the sphere's centre travels. It passes 0.1 m beside the edge, so it
    // stops sqrt(0.0625 - 0.01) = 0.229 m above the crate's top, after 2 - 0.229 = 1.771 m. The
    // reported point lies on the crate at y = 1, not at the centre.
    const auto sphere = physics->sphereCast(from, 0.25f, kDown, 10.f, notTheBike);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->object->name(), "Crate");
    EXPECT_EQ(sphere->layer, "Props");
    // The sphere touches the top edge where its centre is sqrt(0.25^2 - 0.1^2) above it.
    EXPECT_NEAR(sphere->distance, 2.f - std::sqrt(0.25f * 0.25f - 0.1f * 0.1f), 0.02f);
    EXPECT_NEAR(sphere->point.y, 1.f, 0.02f);

    const auto skipping = physics->sphereCast(from, 0.25f, kDown, 10.f, {.ignoreLayers = {"Props"}, .ignoreHierarchy = bike});
    ASSERT_TRUE(skipping);
    EXPECT_EQ(skipping->object->name(), "Ground");
}

// The sphere spans y 0.3 to 2.1: it takes in the crate (0.5 to 1.0) and the lower part of the
// wheel (from 1.6), and misses the ground at 0 and the rack at 2.5.
TEST_F(Queries, AnOverlapListsEachObjectOnceAndFollowsTheFilter) {
    auto names = [&](const QueryFilter& filter) {
        std::vector<std::string> out;
        for (const GameObject* o : physics->overlapSphere({0.f, 1.2f, 0.f}, 0.9f, filter)) out.push_back(o->name());
        // Sorting makes the order irrelevant but keeps duplicates, so an object listed twice would
        // fail the comparison.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names({}), (std::vector<std::string>{"Crate", "Wheel"}));
    EXPECT_EQ(names({.hitTriggers = true}), (std::vector<std::string>{"Crate", "Wheel", "Zone"}));
    EXPECT_EQ(names({.ignoreLayers = {"Props"}, .ignoreHierarchy = bike}), std::vector<std::string>{});
}

TEST_F(Queries, QueriesSeeCollidersMovedOrAddedByCode) {
    GameObject& crate = *engine.find("/Crate");
    crate.transform().setPosition({10.f, 0.75f, 0.f});
    // Stands in the crate's old place with its top at the crate's old height, so the name, not the
    // distance, shows which one was hit.
    GameObject& post = box("Post", {0.f, 0.5f, 0.f}, {0.2f, 1.f, 0.2f}); // top at y = 1

    const auto beforeStep = down({.ignoreHierarchy = bike});
    ASSERT_TRUE(beforeStep);
    EXPECT_EQ(beforeStep->object->name(), "Post") << "a new collider is there at once";

    engine.step(test::kPhysicsFrame);
    engine.destroy(post);
    engine.step(test::kPhysicsFrame);
    const auto afterStep = down({.ignoreHierarchy = bike});
    ASSERT_TRUE(afterStep);
    EXPECT_EQ(afterStep->object->name(), "Ground") << "the crate moved away and the post is gone";
}

TEST_F(Queries, CollidersFollowTheirParentsMovesAndTakeLayerChangesAtTheNextStep) {
    GameObject& stand = engine.createObject("Stand");
    stand.transform().setPosition({10.f, 0.f, 0.f});
    GameObject& board = engine.createObject("Board", &stand);
    board.transform().setLocalPosition({0.f, 2.f, 0.f});
    board.addComponent<eng::BoxCollider>().setSize({0.5f, 0.2f, 0.5f}); // top at y = 2.1
    engine.step(test::kPhysicsFrame);
    const QueryFilter notTheBike{.ignoreHierarchy = bike};
    ASSERT_EQ(down(notTheBike)->object->name(), "Crate");

    // The stand has neither collider nor body; moving it has to carry the board's collider along.
    // The board ends up above the origin with its top at 2 + 0.1 = 2.1, which puts it before the
    // crate.
    stand.transform().setPosition({0.f, 0.f, 0.f});
    engine.step(test::kPhysicsFrame);
    const auto moved = down(notTheBike);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->object->name(), "Board") << "moved with its parent";
    EXPECT_NEAR(moved->point.y, 2.1f, 1e-3f);

    board.setLayer("Props");
    EXPECT_EQ(down({.ignoreLayers = {"Props"}, .ignoreHierarchy = bike})->object->name(), "Board")
        << "the layer counts from the next step";
    engine.step(test::kPhysicsFrame);
    EXPECT_EQ(down({.ignoreLayers = {"Props"}, .ignoreHierarchy = bike})->object->name(), "Ground");
    board.setLayer("Default");
    engine.step(test::kPhysicsFrame);
    EXPECT_EQ(down({.ignoreLayers = {"Props"}, .ignoreHierarchy = bike})->object->name(), "Board") << "and back";
}

// A turn that cannot move a sphere about its own centre leaves the physics world alone; every
// other collider a turn carries goes where the turn takes it, also one added after turns.
TEST_F(Queries, CollidersGoWhereATurnTakesThemAndASphereTurningAboutItsCentreStays) {
    const QueryFilter notTheBike{.ignoreHierarchy = bike};
    const eng::Quat halfTurn = eng::yawTurn(180.f);
    GameObject& spinner = engine.createObject("Spinner");
    spinner.transform().setPosition({0.f, 1.6f, 0.f});
    spinner.addComponent<eng::SphereCollider>().setRadius(0.3f); // top at y = 1.9
    GameObject& offset = engine.createObject("Offset");
    offset.transform().setPosition({0.f, 0.f, 8.f});
    auto& lopsided = offset.addComponent<eng::SphereCollider>();
    lopsided.setRadius(0.2f);
    lopsided.setCenter({0.f, 0.f, 4.f}); // at z = 12, and at z = 4 once turned round
    engine.step(test::kPhysicsFrame);
    ASSERT_EQ(down(notTheBike)->object->name(), "Spinner");

    for (int i = 0; i < 5; ++i) {
        spinner.transform().setRotation(eng::yawTurn(37.f * static_cast<float>(i)));
        engine.step(test::kPhysicsFrame);
        const auto hit = down(notTheBike);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), "Spinner") << "turn " << i;
        EXPECT_NEAR(hit->point.y, 1.9f, 1e-4f);
    }
    // At z = 4 there is just ground while the lopsided sphere is at 8 + 4 = 12. The half turn puts
    // its centre at 8 - 4 = 4, where its top stands 0.2 m above the ground.
    const auto far = physics->raycast({0.f, 3.f, 4.f}, kDown, 10.f, notTheBike);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->object->name(), "Ground");
    offset.transform().setRotation(halfTurn);
    engine.step(test::kPhysicsFrame);
    const auto turned = physics->raycast({0.f, 3.f, 4.f}, kDown, 10.f, notTheBike);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->object->name(), "Offset") << "a sphere off its object's centre goes round with it";

    // A collider below the spinner turns with it, though it came after the spinner's turns.
    GameObject& arm = engine.createObject("Arm", &spinner);
    arm.transform().setLocalPosition({0.f, 0.6f, 3.f});
    arm.addComponent<eng::BoxCollider>().setSize({0.4f, 0.2f, 0.4f}); // top at y = 2.3
    engine.step(test::kPhysicsFrame);
    const eng::Vec3 armAt = arm.transform().position();
    spinner.transform().setRotation(spinner.transform().rotation() * halfTurn);
    engine.step(test::kPhysicsFrame);
    const eng::Vec3 armNow = arm.transform().position();
    // The arm circles 3 m from the spinner's axis, so half a turn carries it 6 m. Checking this
    // first makes sure the two rays below are aimed at different places.
    ASSERT_GT(glm::distance(armAt, armNow), 5.f);
    const auto onArm = physics->raycast(armNow + eng::Vec3{0.f, 1.f, 0.f}, kDown, 10.f, notTheBike);
    ASSERT_TRUE(onArm);
    EXPECT_EQ(onArm->object->name(), "Arm");
    const auto whereItWas = physics->raycast(armAt + eng::Vec3{0.f, 1.f, 0.f}, kDown, 10.f, notTheBike);
    ASSERT_TRUE(whereItWas);
    EXPECT_NE(whereItWas->object->name(), "Arm");

    spinner.transform().setPosition({0.f, 1.6f, 20.f});
    engine.step(test::kPhysicsFrame);
    EXPECT_EQ(down(notTheBike)->object->name(), "Crate") << "a move still takes the turned sphere along";
}

// Rays and sweeps that cannot report a trigger walk the solid objects alone: each query must
// still meet every solid and, when asked, every trigger, as they come, move and go.
TEST_F(Queries, RaysAndSweepsMeetTriggersOnlyWhenAskedAsCollidersComeMoveAndGo) {
    // Clear of the bike, the crate and the zone, so until the test adds its boxes the ground is
    // the first thing below.
    const Vec3 above{6.f, 5.f, 6.f};
    // A miss becomes the word "nothing", so it fails as a readable mismatch instead of reading an
    // empty result.
    auto first = [&](bool triggers, bool sweep) -> std::string {
        const QueryFilter filter{.ignoreHierarchy = bike, .hitTriggers = triggers};
        const auto hit = sweep ? physics->sphereCast(above, 0.1f, kDown, 10.f, filter) : physics->raycast(above, kDown, 10.f, filter);
        return hit ? hit->object->name() : "nothing";
    };
    // Asks four times: ray and sweep, each without and with triggers. The two names differ when a
    // trigger lies above the first solid.
    auto expectFirst = [&](const char* solid, const char* withTriggers) {
        for (bool sweep : {false, true}) {
            SCOPED_TRACE(sweep ? "sweep" : "ray");
            EXPECT_EQ(first(false, sweep), solid);
            EXPECT_EQ(first(true, sweep), withTriggers);
        }
    };
    expectFirst("Ground", "Ground");
    GameObject& gate = box("Gate", {6.f, 3.f, 6.f}, {1.f, 0.2f, 1.f});
    gate.getComponent<eng::BoxCollider>()->setTrigger(true);
    // Made 14 m off to the side and moved in later, so a solid that arrives by a move is covered
    // too.
    GameObject& step = box("Step", {20.f, 1.f, 6.f}, {1.f, 0.2f, 1.f});
    engine.step(test::kPhysicsFrame);
    expectFirst("Ground", "Gate");
    step.transform().setPosition({6.f, 1.f, 6.f});
    engine.step(test::kPhysicsFrame);
    expectFirst("Step", "Gate");
    // Gives the static box a body, so from here on the same object moves as a kinematic one. At y
    // = 4 its top is at 4.1, above the gate's 3.1, and it comes first whether or not triggers are
    // asked for.
    auto& lift = step.addComponent<eng::Rigidbody>();
    lift.setKinematic(true);
    engine.step(test::kPhysicsFrame);
    step.transform().setPosition({6.f, 4.f, 6.f}); // a body, above the gate now
    engine.step(test::kPhysicsFrame);
    expectFirst("Step", "Step");
    engine.destroy(step);
    engine.step(test::kPhysicsFrame);
    expectFirst("Ground", "Gate");
    engine.destroy(gate);
    engine.step(test::kPhysicsFrame);
    expectFirst("Ground", "Ground");
}

TEST_F(Queries, CollidersThatJoinAMovingParentFollowItsNextMoves) {
    // The stand has moved before, so what lies below it is known; then a shelf (top at y = 2.6)
    // comes below it, made there or moved there from elsewhere.
    struct Case {
        const char* how;
        bool madeThere;
    };
    for (const Case& c : {Case{"a collider made below it", true}, Case{"an object moved below it", false}}) {
        SCOPED_TRACE(c.how);
        GameObject& stand = engine.createObject("Stand");
        stand.transform().setPosition({10.f, 0.f, 0.f});
        GameObject& post = engine.createObject("Post", &stand);
        post.addComponent<eng::BoxCollider>().setSize({0.2f, 1.f, 0.2f});
        // Two moves, to 11 and back to 10, each followed by a step, before the shelf comes under
        // the stand. This order matters: the shelf has to be picked up by a parent that has
        // already moved.
        for (float x : {11.f, 10.f}) {
            stand.transform().setPosition({x, 0.f, 0.f});
            engine.step(test::kPhysicsFrame);
        }
        GameObject& shelf = c.madeThere ? engine.createObject("Shelf", &stand) : engine.createObject("Shelf");
        shelf.transform().setPosition({10.f, 2.5f, 0.f});
        shelf.addComponent<eng::BoxCollider>().setSize({0.5f, 0.2f, 0.5f});
        engine.step(test::kPhysicsFrame);
        // By now the shelf has been through a step as a root object, so its collider changes
        // parent instead of starting out under the stand.
        if (!c.madeThere) shelf.setParent(&stand);
        engine.step(test::kPhysicsFrame);

        stand.transform().setPosition({0.f, 0.f, 0.f});
        engine.step(test::kPhysicsFrame);
        const auto hit = down({.ignoreHierarchy = bike});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &shelf);
        EXPECT_NEAR(hit->point.y, 2.6f, 1e-3f);
        engine.destroy(stand);
        engine.step(test::kPhysicsFrame);
    }
}

TEST_F(Queries, RaysFindTheSurfaceOfTerrainsAndMeshes) {
    // A terrain rising 1 m per cell along X from its corner at (20, 0, 20), and a mesh ramp
    // rising from y = 0 at x = -30 to y = 5 at x = -20.
    std::vector<float> heights;
    // Four cells a side need five samples a side, 25 in all, laid out row by row with x running
    // fastest; each height equals its column index.
    for (int z = 0; z <= 4; ++z)
        for (int x = 0; x <= 4; ++x) heights.push_back(static_cast<float>(x));
    GameObject& hill = engine.createObject("Hill");
    hill.transform().setPosition({20.f, 0.f, 20.f});
    // Cells are 2 m wide, so the hill covers x 20 to 28 and its height at x is (x - 20) / 2.
    hill.addComponent<eng::TerrainCollider>().setGrid(4, 4, 2.f, heights);
    GameObject& ramp = engine.createObject("Ramp");
    ramp.transform().setPosition({-30.f, 0.f, 0.f});
    // Two triangles sharing the edge from vertex 0 to vertex 2 form the ramp; its height at x is
    // (x + 30) / 2.
    ramp.addComponent<eng::MeshCollider>().setMesh({{0.f, 0.f, -2.f}, {10.f, 5.f, -2.f}, {10.f, 5.f, 2.f}, {0.f, 0.f, 2.f}},
                                                 {0, 1, 2, 0, 2, 3});
    engine.step(test::kPhysicsFrame);

    struct Probe {
        Vec3 at;
        const char* object;
        float surfaceY;
    };
    // On the hill, x = 21 gives (21 - 20) / 2 = 0.5; on the ramp, x = -25 gives (-25 + 30) / 2 =
    // 2.5, right on the edge its two triangles share. The ground ends 20 m from the origin, so it
    // lies under none of the probes.
    const Probe probes[] = {{{21.f, 9.f, 21.f}, "Hill", 0.5f},
                            {{27.f, 9.f, 25.f}, "Hill", 3.5f},
                            {{-25.f, 9.f, 0.f}, "Ramp", 2.5f},
                            {{-21.f, 9.f, 1.f}, "Ramp", 4.5f}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.object) + " at x " + std::to_string(p.at.x));
        const auto hit = physics->raycast(p.at, kDown, 20.f, {.ignoreLayers = {"Vehicle"}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), p.object);
        EXPECT_NEAR(hit->point.y, p.surfaceY, 1e-3f);
    }
}

} // namespace
