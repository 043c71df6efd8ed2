/*
 * Runs rigid bodies and colliders through a real engine and compares where they end up with values
 * worked out by hand. Most tests use the Bodies fixture, which owns an engine with a physics world
 * installed; they create objects, advance time with steps and read transforms or velocities back.
 * The others build an engine themselves because they vary what the fixture fixes: when the world
 * is installed, how long a frame is, or whether objects come from scene files. Small components
 * defined here act or record inside fixedUpdate, once per physics step. The expected numbers take
 * a step as 0.02 s, so 50 steps are one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace {

using eng::ForceMode;
using eng::GameObject;
using eng::Rigidbody;
using eng::RigidbodyInterpolation;
using eng::Vec3;


using Scratch = test::TempDir;

// Hands the engine a fresh world. Calling it again on a running engine replaces the world while
// objects live on, which the PhysicsWorldInstall tests depend on.
void installWorld(eng::Engine& engine) { engine.setPhysics(std::make_unique<eng::PhysicsWorld>(engine)); }

class Bodies : public ::testing::Test {
protected:
    // The engine's configuration is built from the scratch path, so scratch has to be constructed
    // first. Members are initialised in declaration order, not in the order written here.
    Bodies() : engine(test::quietConfig(scratch.path())) { installWorld(engine); }

    // One frame of exactly one physics step at a time, so a test can count steps and predict
    // positions from them.
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.step(test::kPhysicsFrame);
    }

    GameObject& ground() {
        GameObject& o = engine.createObject("Ground");
        o.transform().setPosition({0.f, -0.5f, 0.f}); // top at y = 0
        o.addComponent<eng::BoxCollider>().setSize({40.f, 1.f, 40.f});
        return o;
    }

    // Far enough from the others not to touch them.
    Rigidbody& floatingBox(const char* name) {
        GameObject& o = engine.createObject(name);
        // Places are 5 m apart along Z: the first box is at z = 0, the second at 5, the third at
        // 10. With 1 m boxes that leaves 4 m between neighbours. Tests that need contact move the
        // boxes afterwards.
        o.transform().setPosition({0.f, 0.f, 5.f * static_cast<float>(boxes_++)});
        o.addComponent<eng::BoxCollider>();
        auto& body = o.addComponent<Rigidbody>();
        // Without gravity a box stays where it is put, so any motion comes from what the test
        // does. Tests about falling or resting turn it back on.
        body.setUseGravity(false);
        return body;
    }

    // Declared before engine, and so destroyed after it: the directory outlives the engine that
    // was configured with it.
    Scratch scratch;
    eng::Engine engine;

private:
    // Counts up only; the place of a destroyed box is not given out again.
    int boxes_ = 0;
};

// ---- resting on the ground -------------------------------------------------------------

TEST_F(Bodies, ABoxDroppedOnATerrainComesToRestOnItsSurface) {
    // A 20 m square grid with its corner at (-10, 1, -10): flat at 0 m, with a 3 m plateau
    // over samples 7..13 in both directions.
    std::vector<float> heights(21 * 21, 0.f);
    // Samples are stored row by row along Z, 21 to a row. With the corner at -10, samples 7..13
    // are world positions -3..3, and the ground slopes up to them from -4 and 4.
    for (int z = 7; z <= 13; ++z)
        for (int x = 7; x <= 13; ++x) heights[static_cast<std::size_t>(z * 21 + x)] = 3.f;
    GameObject& land = engine.createObject("Land");
    land.transform().setPosition({-10.f, 1.f, -10.f});
    // 20 cells a side need 21 samples a side, hence the 21 * 21 heights.
    land.addComponent<eng::TerrainCollider>().setGrid(20, 20, 1.f, heights);

    struct Drop {
        const char* where;
        Vec3 from;
        float restingY; // the box's centre: surface plus half its size
    };
    // Both boxes fall 3.5 m, from 8 to 4.5 and from 5 to 1.5. The 1 m in each sum is the height of
    // the terrain object itself, which has to be added to the samples.
    const Drop drops[] = {{"on the plateau", {0.f, 8.f, 0.f}, 1.f + 3.f + 0.5f},
                          {"on the plain", {-6.f, 5.f, 5.5f}, 1.f + 0.5f}};
    std::vector<GameObject*> boxes;
    for (const Drop& drop : drops) {
        GameObject& box = engine.createObject(drop.where);
        box.transform().setPosition(drop.from);
        box.addComponent<eng::BoxCollider>();
        box.addComponent<Rigidbody>();
        boxes.push_back(&box);
    }

    // The fall of 3.5 m takes about 0.85 s; 125 steps are 2.5 s, which leaves time to settle
    // before the checks.
    steps(125);

    // Resting: for the last half second every box stays at its surface height. Landing on
    // the grid's seams may nudge a box sideways a little, never off its spot.
    for (int step = 0; step < 25; ++step) {
        steps(1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(drops[i].where);
            ASSERT_NEAR(boxes[i]->transform().position().y, drops[i].restingY, 0.05f);
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(drops[i].where);
        const Vec3 at = boxes[i]->transform().position();
        EXPECT_NEAR(at.x, drops[i].from.x, 0.25f);
        EXPECT_NEAR(at.z, drops[i].from.z, 0.25f);
    }
}

TEST_F(Bodies, AFastCapsuleSlidesOverTheSeamsOfAFlatTerrainWithoutHopping) {
    // The case of a wheel at speed: unsmoothed triangle edges throw it metres into the air.
    GameObject& land = engine.createObject("Land");
    land.transform().setPosition({-50.f, 0.f, -50.f});
    land.addComponent<eng::TerrainCollider>().setGrid(100, 100, 1.f, std::vector<float>(101 * 101, 0.f));
    GameObject& wheel = engine.createObject("Wheel");
    // Lying down, the capsule has its centre one radius, 0.4 m, above the ground, so it starts in
    // contact. The limit of 0.45 below then allows a hop of 5 cm.
    wheel.transform().setPosition({-20.f, 0.4f, -20.f});
    auto& shape = wheel.addComponent<eng::CapsuleCollider>();
    shape.setDirection(2);
    shape.setRadius(0.4f);
    shape.setHeight(1.6f);
    auto& body = wheel.addComponent<Rigidbody>();
    // Keeps the capsule lying as placed, so a change in height can only come from the ground
    // throwing it up and not from tumbling.
    body.setFreezeRotation(true);
    // Equal speed along X and Z takes it diagonally over the grid. Without friction 3 s would
    // carry it from -20 to 40, still short of the terrain's edge at 50; the check for 20 leaves
    // room for slowing down.
    body.setVelocity({20.f, 0.f, 20.f});

    float highest = 0.f;
    for (int step = 0; step < 150; ++step) {
        steps(1);
        highest = std::max(highest, wheel.transform().position().y);
    }

    EXPECT_LT(highest, 0.45f);
    EXPECT_GT(wheel.transform().position().x, 20.f) << "it crossed many cells";
}

TEST_F(Bodies, ABodyIsMadeOfTheCollidersOfItsObjectAndOfItsChildrenWhileTheyAreEnabled) {
    ground();
    GameObject& bike = engine.createObject("Bike");
    bike.transform().setPosition({0.f, 3.f, 0.f});
    bike.addComponent<Rigidbody>().setFreezeRotation(true);
    GameObject& wheel = engine.createObject("Wheel", &bike);
    wheel.transform().setLocalPosition({0.f, -1.f, 0.f});
    auto& wheelShape = wheel.addComponent<eng::SphereCollider>(); // reaches 1.5 m below the bike
    auto& hull = bike.addComponent<eng::CapsuleCollider>();       // reaches 2 m below the bike
    hull.setHeight(4.f);
    // Switched off before the first step. If it still counted, the bike would stop at 2 m and not
    // at the wheel's 1.5 m.
    hull.setEnabled(false);

    steps(100);
    EXPECT_NEAR(bike.transform().position().y, 1.5f, 0.05f) << "standing on the wheel";

    // The bike stands at 1.5 m and the hull reaches 2 m down, so it appears half a metre inside
    // the ground. The body is expected to be pushed out until it stands on the hull.
    hull.setEnabled(true);
    steps(100);
    EXPECT_NEAR(bike.transform().position().y, 2.f, 0.05f) << "standing on the hull";

    // With both colliders off the body has no shape, and gravity takes it through the ground: 1 s
    // of free fall from 2 m is about 4.9 m.
    hull.setEnabled(false);
    wheelShape.setEnabled(false);
    steps(50);
    EXPECT_LT(bike.transform().position().y, 0.f) << "nothing left to stand on";
}

TEST_F(Bodies, ASwitchedOffBodyLeavesItsCollidersBehindAsSolidGroundAndTakesThemBackWhenOn) {
    ground();
    GameObject& shelf = engine.createObject("Shelf");
    shelf.transform().setPosition({0.f, 5.f, 0.f});
    shelf.addComponent<eng::BoxCollider>().setSize({4.f, 1.f, 4.f}); // top at y = 5.5
    GameObject& edge = engine.createObject("Edge", &shelf);
    edge.transform().setLocalPosition({1.5f, 1.f, 0.f});
    edge.addComponent<eng::BoxCollider>(); // a 1 m step on the shelf, top at y = 6.5
    auto& shelfBody = shelf.addComponent<Rigidbody>();
    shelfBody.setUseGravity(false);
    // Lets the body take in both colliders first, so that switching it off really has to give them
    // back.
    steps(5);
    shelfBody.setEnabled(false);

    struct Drop {
        const char* onto;
        float x;
        float restingY;
    };
    // Surface plus half a box: 5.5 + 0.5 = 6 and 6.5 + 0.5 = 7. The step covers x = 1..2, so the
    // box dropped at 1.5 is made 0.8 m wide to land wholly on it.
    const Drop drops[] = {{"the shelf", -1.f, 6.f}, {"its step", 1.5f, 7.f}};
    std::vector<GameObject*> boxes;
    for (const Drop& drop : drops) {
        GameObject& box = engine.createObject(drop.onto);
        box.transform().setPosition({drop.x, 9.f, 0.f});
        box.addComponent<eng::BoxCollider>().setSize({0.8f, 1.f, 0.8f});
        box.addComponent<Rigidbody>().setFreezeRotation(true);
        boxes.push_back(&box);
    }
    steps(100);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(drops[i].onto);
        EXPECT_NEAR(boxes[i]->transform().position().y, drops[i].restingY, 0.05f) << "resting on what the body left";
    }
    // Nothing holds the shelf but its being static, so neither its own weight nor the landing
    // boxes may move it.
    EXPECT_NEAR(shelf.transform().position().y, 5.f, 1e-4f);

    shelfBody.setUseGravity(true);
    // The colliders go back to the body, which now has gravity. The shelf is 1 m thick and ends
    // with its centre at 0.5.
    shelfBody.setEnabled(true);
    steps(150);
    EXPECT_NEAR(shelf.transform().position().y, 0.5f, 0.05f) << "the body fell with its colliders to the ground";
    // Riding on the fallen shelf they would be at 1.5 and 2.5, and on the ground at 0.5. Above 3
    // they would still be standing on colliders left up in the air.
    for (GameObject* box : boxes) EXPECT_LT(box->transform().position().y, 3.f) << box->name() << " fell with it";
}

TEST(PhysicsWorldInstall, AWorldInstalledLaterOrReplacedTakesInTheActiveBodiesAndColliders) {
    Scratch scratch;
    eng::Engine engine(test::quietConfig(scratch.path()));
    // Makes sure that there is no world at all, so the objects below are created with nothing to
    // register with.
    engine.setPhysics(nullptr);
    GameObject& floor = engine.createObject("Ground");
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.addComponent<eng::BoxCollider>().setSize({40.f, 1.f, 40.f});
    GameObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({0.f, 5.f, 0.f});
    crate.addComponent<eng::BoxCollider>();
    auto& body = crate.addComponent<Rigidbody>();
    // Set while no world exists, so the body itself has to hold the value until one takes it in.
    body.setVelocity({1.f, 0.f, 0.f});

    engine.step(test::kPhysicsFrame);
    EXPECT_EQ(crate.transform().position(), Vec3(0.f, 5.f, 0.f)) << "no world, no motion";

    installWorld(engine);
    // Half a second: a fall of about 1.25 m from 5 gives roughly 3.75, and 1 m/s sideways gives
    // 0.5. The bounds of 4 and 0.4 sit just short of these.
    for (int i = 0; i < 25; ++i) engine.step(test::kPhysicsFrame);
    EXPECT_LT(crate.transform().position().y, 4.f);
    EXPECT_GT(crate.transform().position().x, 0.4f) << "the velocity set before came along";

    // Read just before the swap. No step runs between this and the comparison, so the two have to
    // be exactly equal.
    const Vec3 speed = body.velocity();
    installWorld(engine);
    EXPECT_EQ(body.velocity(), speed) << "the new world goes on with the motion";
    for (int i = 0; i < 150; ++i) engine.step(test::kPhysicsFrame);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "and has the ground too";
}

// The new world takes in the colliders while the old one still holds them; each keeps to its own.
TEST(PhysicsWorldInstall, AReplacingWorldKeepsFollowingTheCollidersAndBodiesItTookIn) {
    Scratch scratch;
    eng::Engine engine(test::quietConfig(scratch.path()));
    installWorld(engine);
    for (int i = 0; i < 3; ++i) { // the old world's collider numbers run ahead of the new one's
        GameObject& gone = engine.createObject("Gone");
        gone.addComponent<eng::BoxCollider>();
        engine.step(test::kPhysicsFrame);
        engine.destroy(gone);
    }
    GameObject& shelf = engine.createObject("Shelf");
    shelf.transform().setPosition({10.f, 1.f, 0.f});
    shelf.addComponent<eng::BoxCollider>().setSize({2.f, 0.2f, 2.f});
    GameObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({-10.f, 1.f, 0.f});
    crate.addComponent<eng::BoxCollider>();
    crate.addComponent<Rigidbody>().setKinematic(true);
    engine.step(test::kPhysicsFrame);

    installWorld(engine);
    engine.step(test::kPhysicsFrame);
    // Moved from x = 10 into the path of the ray at x = 0. The ray can hit only if the new world
    // noticed a move made after it took over.
    shelf.transform().setPosition({0.f, 1.f, 0.f});
    engine.step(test::kPhysicsFrame);
    // Asked for after the swap, so the rays go to the new world.
    auto* physics = eng::PhysicsWorld::of(engine);
    const auto onShelf = physics->raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f);
    ASSERT_TRUE(onShelf);
    EXPECT_EQ(onShelf->object->name(), "Shelf") << "moved by code after the switch";
    const auto onCrate = physics->raycast({-10.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f);
    ASSERT_TRUE(onCrate);
    EXPECT_EQ(onCrate->object->name(), "Crate") << "the body's own collider";
    shelf.transform().setPosition({0.f, 2.f, 0.f});
    // Moved and destroyed with no physics step in between, so the world meets a pending move of an
    // object that no longer exists and has to drop it.
    engine.destroy(shelf);
    engine.step(test::kPhysicsFrame / 4); // no physics step: the shelf is freed while listed as moved
    engine.step(test::kPhysicsFrame);
    // With the shelf gone nothing is under this ray: there is no ground in this test and the crate
    // is at x = -10.
    EXPECT_FALSE(physics->raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f)) << "and gone with its object";
}

TEST_F(Bodies, AColliderMovedToAnotherParentBelongsToTheBodyAboveItThere) {
    Rigidbody& bike = floatingBox("Bike");
    Rigidbody& trailer = floatingBox("Trailer");
    GameObject& cargo = engine.createObject("Cargo", &bike.gameObject());
    // The sphere's underside is at 1.5 and the bike's box ends at 0.5, so the two shapes stay
    // apart and the ray cannot confuse them.
    cargo.transform().setLocalPosition({0.f, 2.f, 0.f});
    cargo.addComponent<eng::SphereCollider>();
    auto* physics = eng::PhysicsWorld::of(engine);
    // Casts from 1 m above the cargo down to its centre, so it meets the sphere and ends before
    // whatever lies below. It starts from the cargo's current position and so works wherever the
    // new parent has put it.
    auto bodyUnderRay = [&]() -> const Rigidbody* {
        const Vec3 above = cargo.transform().position() + Vec3{0.f, 1.f, 0.f};
        const auto hit = physics->raycast(above, {0.f, -1.f, 0.f}, 1.f);
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile
        // in a function that returns a value. The line after it therefore handles a miss.
        EXPECT_TRUE(hit && hit->object == &cargo);
        return hit ? hit->body : nullptr;
    };
    steps(1);
    EXPECT_EQ(bodyUnderRay(), &bike);

    cargo.setParent(&trailer.gameObject());
    steps(1);
    EXPECT_EQ(bodyUnderRay(), &trailer);

    // With no parent there is no body above the cargo, so the hit still names the object but
    // carries no body.
    cargo.setParent(nullptr);
    steps(1);
    EXPECT_EQ(bodyUnderRay(), nullptr) << "static on its own";
}

// ---- settings --------------------------------------------------------------------------

TEST_F(Bodies, TheFiveSettingsCopyBetweenBodiesBothWaysAndActAtOnce) {
    Rigidbody& riding = floatingBox("Riding");
    riding.setMass(180.f);
    riding.setDrag(0.2f);
    riding.setAngularDrag(3.f);
    riding.setInterpolation(RigidbodyInterpolation::Interpolate);
    riding.setFreezeRotation(true);
    Rigidbody& flying = floatingBox("Flying");
    flying.setMass(60.f);
    flying.setDrag(2.f);
    flying.setAngularDrag(0.5f);
    flying.setInterpolation(RigidbodyInterpolation::Extrapolate);
    flying.setFreezeRotation(false);
    Rigidbody& bike = floatingBox("Bike");

    // The way game code swaps set-ups: one setting at a time.
    auto copy = [](const Rigidbody& from, Rigidbody& to) {
        to.setMass(from.mass());
        to.setDrag(from.drag());
        to.setAngularDrag(from.angularDrag());
        to.setInterpolation(from.interpolation());
        to.setFreezeRotation(from.freezeRotation());
    };
    auto expectSame = [](const Rigidbody& a, const Rigidbody& b) {
        EXPECT_EQ(a.mass(), b.mass());
        EXPECT_EQ(a.drag(), b.drag());
        EXPECT_EQ(a.angularDrag(), b.angularDrag());
        EXPECT_EQ(a.interpolation(), b.interpolation());
        EXPECT_EQ(a.freezeRotation(), b.freezeRotation());
    };

    // Riding comes twice so that rotation is also frozen again after having been free. It also
    // leaves the bike with riding's values, which the last comparison with flying relies on.
    for (const Rigidbody* setup : {&riding, &flying, &riding}) {
        SCOPED_TRACE(setup->gameObject().name());
        copy(*setup, bike);
        expectSame(bike, *setup);

        // Each round starts from rest and unturned, so nothing left over from the previous set-up
        // enters the numbers.
        bike.transform().setRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
        bike.setVelocity({0.f, 0.f, 0.f});
        bike.setAngularVelocity({0.f, 0.f, 0.f});
        bike.addForce({90.f, 0.f, 0.f}, ForceMode::Impulse);
        // Read before any step: an impulse changes the velocity at once. 90 / 180 = 0.5 m/s with
        // the riding set-up and 90 / 60 = 1.5 m/s with the flying one.
        EXPECT_NEAR(bike.velocity().x, 90.f / setup->mass(), 1e-3f) << "mass";

        bike.setAngularVelocity({0.f, 4.f, 0.f});
        steps(50);
        // Drag divides the velocity by 1 + drag * step each step. Over 50 steps, drag 0.2 keeps
        // 1.004^-50 = 0.82 of it and drag 2 keeps 1.04^-50 = 0.14. The tolerance is 1 % of the
        // starting speed.
        const float kept = std::pow(1.f + setup->drag() * float(test::kPhysicsFrame), -50.f);
        EXPECT_NEAR(bike.velocity().x, 90.f / setup->mass() * kept, 0.01f * 90.f / setup->mass()) << "drag";
        if (setup->freezeRotation()) {
            // The spin of 4 set above has to be gone entirely, not merely damped.
            EXPECT_EQ(bike.angularVelocity(), Vec3(0.f));
            EXPECT_NEAR(std::abs(bike.transform().rotation().w), 1.f, 1e-6f) << "no turning when frozen";
        } else {
            // The same rule as for drag: 1.01^-50 = 0.61 of the spin is left with the flying
            // set-up, about 2.4 of 4.
            const float spinKept = std::pow(1.f + setup->angularDrag() * float(test::kPhysicsFrame), -50.f);
            EXPECT_NEAR(bike.angularVelocity().y, 4.f * spinKept, 0.04f) << "angular drag";
        }
    }

    // And back: another body takes the bike's set-up.
    copy(bike, flying);
    expectSame(flying, riding);
}

TEST_F(Bodies, AFrozenBodyKeepsItsRotationUnderTorque) {
    struct Twist : eng::Component {
        // Added anew in each physics step, since a push acts for one step only.
        void fixedUpdate() override { gameObject().getComponent<Rigidbody>()->addTorque({0.f, 20.f, 5.f}); }
    };
    Rigidbody& frozen = floatingBox("Frozen");
    frozen.setFreezeRotation(true);
    frozen.gameObject().addComponent<Twist>();
    Rigidbody& free = floatingBox("Free");
    free.gameObject().addComponent<Twist>();

    steps(30);
    // w is the cosine of half the angle turned, so 1 means not turned, and 0.99 about 16 degrees.
    // The sign is dropped because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(frozen.transform().rotation().w), 1.f, 1e-6f);
    EXPECT_LT(std::abs(free.transform().rotation().w), 0.99f);

    // Copies the whole set-up in one call, with freezeRotation false among it. The torque
    // component is still running, so the body begins to turn.
    frozen.setSettings(free.settings());
    steps(30);
    EXPECT_LT(std::abs(frozen.transform().rotation().w), 0.99f) << "turns once the set-up lets it";
}

TEST_F(Bodies, EachForceModeChangesTheVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float expected; // m/s after one 0.02 s step, pushing a 2 kg body with 10 units along +X
    };
    // The first two act over the length of the step and the last two at once; Force and Impulse
    // are divided by the mass. That gives 0.1, 0.2, 5 and 10 m/s, so no two modes can be mistaken
    // for each other.
    const Case cases[] = {{ForceMode::Force, 10.f / 2.f * 0.02f},
                          {ForceMode::Acceleration, 10.f * 0.02f},
                          {ForceMode::Impulse, 10.f / 2.f},
                          {ForceMode::VelocityChange, 10.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = floatingBox("Pushed");
        body.setMass(2.f);
        body.addForce({10.f, 0.f, 0.f}, c.mode);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // Nothing is pushed this time. A force that was not cleared after its step would add to
        // the velocity again.
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        engine.destroy(body.gameObject());
    }
}

TEST_F(Bodies, GravityAndItsSwitch) {
    Rigidbody& falling = floatingBox("Falling");
    falling.setUseGravity(true);
    Rigidbody& floating = floatingBox("Floating");

    steps(50);

    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    // Each step updates the velocity first and then moves by it, so the body falls 5.00 m in 50
    // steps where the exact formula gives 4.905. The tolerance of 0.15 covers that difference.
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating.velocity(), Vec3(0.f));
    EXPECT_EQ(floating.transform().position().y, 0.f);
}

TEST_F(Bodies, ABodyAtRestFallsAsleepAndWakesWhenTouchedByCode) {
    ground();
    Rigidbody& crate = floatingBox("Crate");
    crate.transform().setPosition({0.f, 0.5f, 0.f});
    crate.setUseGravity(true);

    steps(150);
    ASSERT_TRUE(crate.isSleeping());

    crate.addForce({0.f, 0.f, 3.f}, ForceMode::VelocityChange);
    // Awake straight after the call, before any step has run.
    EXPECT_FALSE(crate.isSleeping());
    steps(5);
    // 3 m/s for 0.1 s is 0.3 m without friction; the bound leaves a third of that for the ground
    // to take.
    EXPECT_GT(crate.transform().position().z, 0.2f);

    // Put to sleep by hand while it may still be sliding. The position has to stay exactly the
    // same, so sleeping stops the motion and does not merely slow it.
    crate.sleep();
    EXPECT_TRUE(crate.isSleeping());
    const Vec3 asleepAt = crate.transform().position();
    steps(5);
    EXPECT_EQ(crate.transform().position(), asleepAt);
    crate.wakeUp();
    EXPECT_FALSE(crate.isSleeping());
}

// Bodies that touch form one island: they fall asleep together and wake together. Objects
// leaving the world first reorder it, which the island bookkeeping must follow.
TEST_F(Bodies, AStackSleepsAndWakesAsOneIslandAfterOthersLeftTheWorld) {
    ground();
    // Both kinds are created ahead of the stack: three bodies and three static colliders.
    std::vector<GameObject*> leaving;
    for (int i = 0; i < 3; ++i) leaving.push_back(&floatingBox("Leaving").gameObject());
    for (int i = 0; i < 3; ++i) {
        GameObject& post = engine.createObject("Post");
        post.transform().setPosition({10.f + 2.f * static_cast<float>(i), 0.5f, 0.f});
        post.addComponent<eng::BoxCollider>();
        leaving.push_back(&post);
    }
    Rigidbody& bottom = floatingBox("Bottom");
    Rigidbody& top = floatingBox("Top");
    Rigidbody& apart = floatingBox("Apart");
    // Centres 1 m apart with 1 m boxes, so bottom and top touch from the start. The third stands 6
    // m to the side, where the ground is all it shares with them.
    bottom.transform().setPosition({0.f, 0.5f, 0.f});
    top.transform().setPosition({0.f, 1.5f, 0.f});
    apart.transform().setPosition({-6.f, 0.5f, 0.f});
    for (Rigidbody* body : {&bottom, &top, &apart}) body->setUseGravity(true);
    steps(10);
    for (GameObject* o : leaving) engine.destroy(*o);
    steps(150);
    ASSERT_TRUE(bottom.isSleeping() && top.isSleeping() && apart.isSleeping());
    const Vec3 topAt = top.transform().position();
    EXPECT_NEAR(topAt.y, 1.5f, 0.05f);

    // Only the bottom crate is pushed; the top one has to be woken through the contact.
    bottom.addForce({0.f, 0.f, 4.f}, ForceMode::VelocityChange);
    steps(3);
    EXPECT_FALSE(top.isSleeping()) << "the crate on top was left asleep in its own island";
    EXPECT_TRUE(apart.isSleeping()) << "a crate touching neither woke";
    steps(100);
    EXPECT_NE(top.transform().position(), topAt);
    // After its support was driven away the top crate may be carried along or drop, but not be
    // thrown upwards.
    EXPECT_LT(top.transform().position().y, 1.6f);
}

// ---- placement by code ------------------------------------------------------------------

TEST_F(Bodies, PlacingABodyByCodeTeleportsIt) {
    Rigidbody& body = floatingBox("Rider");
    body.setUseGravity(true);
    steps(25);
    // The velocity just before the move, from which the values one step later are worked out.
    const float speed = body.velocity().y;

    body.transform().setPosition({5.f, 20.f, 0.f});
    steps(1);

    EXPECT_NEAR(body.transform().position().x, 5.f, 1e-4f);
    // The step after the move adds gravity to the velocity and then moves by the result. With a
    // speed of about -4.905 that is -5.10 m/s, and so 0.10 m below 20. A teleport that counted as
    // motion would show up as a huge velocity.
    EXPECT_NEAR(body.transform().position().y, 20.f + (speed - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, speed - 9.81f * 0.02f, 1e-3f) << "the velocity goes on";
}

TEST_F(Bodies, AKinematicBodyFollowsItsPathAndPushesDynamicBodies) {
    struct Sweep : eng::Component {
        void fixedUpdate() override {
            auto* body = gameObject().getComponent<Rigidbody>();
            // 0.04 m per step of 0.02 s is the 2 m/s expected of velocity() below, though no
            // velocity is ever set on this body.
            body->movePosition(transform().position() + Vec3{0.04f, 0.f, 0.f}); // 2 m/s
        }
    };
    ground();
    Rigidbody& pusher = floatingBox("Pusher");
    pusher.transform().setPosition({-2.f, 0.5f, 0.f});
    pusher.setKinematic(true);
    // Gravity is turned on deliberately, to show that a kinematic body ignores it.
    pusher.setUseGravity(true);
    pusher.gameObject().addComponent<Sweep>();
    Rigidbody& crate = floatingBox("Crate");
    crate.transform().setPosition({0.f, 0.5f, 0.f});
    crate.setUseGravity(true);

    // There is 1 m between the two boxes, so contact comes after 25 steps and the other 75 are
    // spent pushing.
    steps(100);

    EXPECT_NEAR(pusher.transform().position().x, -2.f + 100 * 0.04f, 1e-3f);
    EXPECT_NEAR(pusher.velocity().x, 2.f, 1e-3f) << "derived from its moves";
    EXPECT_EQ(pusher.transform().position().y, 0.5f) << "no gravity, no collisions for a kinematic body";
    // Two 1 m boxes in contact have their centres 1 m apart; 0.9 allows for a little overlap.
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.9f) << "pushed ahead";
}

// ---- frame rate ------------------------------------------------------------------------

struct Trajectory : eng::Component {
    std::vector<Vec3> positions; // at the start of each physics step
    void fixedUpdate() override {
        // Recorded before the push of the same step, so the first entry is the starting point.
        // There is one entry per physics step however many frames are drawn.
        positions.push_back(transform().position());
        gameObject().getComponent<Rigidbody>()->addForce({0.f, 0.f, 2.f}); // a steady crosswind
    }
};

// Plays the same 3 s throw at a given frame rate and returns the path step by step. Drag, the
// crosswind and a bounce off the ground are in it so that a step of a different length or a force
// applied per frame would change the path.
std::vector<Vec3> throwBall(double framesPerSecond) {
    Scratch scratch;
    eng::Engine engine(test::quietConfig(scratch.path()));
    installWorld(engine);
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.addComponent<eng::BoxCollider>().setSize({100.f, 1.f, 100.f});
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition({0.f, 1.f, 0.f});
    ball.addComponent<eng::SphereCollider>();
    auto& body = ball.addComponent<Rigidbody>();
    body.setDrag(0.3f);
    body.setVelocity({3.f, 6.f, 0.f});
    auto& trajectory = ball.addComponent<Trajectory>();
    const int frames = static_cast<int>(std::ceil(3.0 * framesPerSecond));
    // At 30 frames per second a frame of 0.033 s holds one or two physics steps; at 120 many
    // frames hold none. The engine has to carry the remainder over from frame to frame.
    for (int i = 0; i < frames; ++i) engine.step(1.0 / framesPerSecond);
    // Copied out before the engine is destroyed with the component that holds the list.
    return trajectory.positions;
}

TEST(PhysicsFrameRate, TheSameMotionAt30And120FramesPerSecondTakesTheSamePath) {
    const auto slow = throwBall(30.0);
    const auto fast = throwBall(120.0);

    ASSERT_GE(std::min(slow.size(), fast.size()), 148u); // 3 s of 0.02 s steps, give or take one
    for (std::size_t i = 0; i < 148; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_NEAR(glm::distance(slow[i], fast[i]), 0.f, 1e-4f);
    }
    // Two balls that never moved would match as well, so the path must lead somewhere.
    EXPECT_GT(slow[147].x, 3.f) << "the ball went somewhere";
}

struct StepLengths : eng::Component {
    std::vector<float> steps; // deltaTime inside each physics step
    void fixedUpdate() override { steps.push_back(engine().time().deltaTime()); }
};

// A frame that took long (a scene load, the window dragged) is slowed down: physics takes
// its usual steps for at most a third of a second, so a fast ball still meets a thin floor.
TEST(PhysicsFrameRate, ALongFrameNeverMakesPhysicsTakeAGiantStep) {
    for (const double frameSeconds : {0.5, 5.0, 600.0}) {
        SCOPED_TRACE(frameSeconds);
        Scratch scratch;
        eng::Engine engine(test::quietConfig(scratch.path()));
        installWorld(engine);
        GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0.f, -0.05f, 0.f});
        floor.addComponent<eng::BoxCollider>().setSize({100.f, 0.1f, 100.f});
        GameObject& ball = engine.createObject("Ball");
        ball.transform().setPosition({0.f, 5.f, 0.f});
        ball.addComponent<eng::SphereCollider>();
        // At 30 m/s the ball covers 0.6 m in a step of 0.02 s, while the floor is 0.1 m thick. A
        // single step of a third of a second would carry it 10 m, straight past the floor.
        ball.addComponent<Rigidbody>().setVelocity({0.f, -30.f, 0.f});
        auto& lengths = ball.addComponent<StepLengths>();
        // An ordinary frame first, so start-up is over; its steps are then cleared and only those
        // of the long frame are counted.
        engine.step(1.0 / 60.0);
        lengths.steps.clear();
        const double before = engine.time().time();

        engine.step(frameSeconds);
        EXPECT_LE(engine.time().time() - before, 1.0 / 3.0 + 1e-6) << "game time of the long frame";
        // Up to 0.0167 s left over from the first frame plus 0.3333 s make 0.35 s, which holds 17
        // whole steps of 0.02 s.
        EXPECT_LE(lengths.steps.size(), 17u);
        for (float dt : lengths.steps) EXPECT_FLOAT_EQ(dt, engine.time().fixedDeltaTime());
        // Another half second of ordinary frames, in case the ball had not yet reached the floor
        // during the long one.
        for (int i = 0; i < 30; ++i) engine.step(1.0 / 60.0);
        EXPECT_GT(ball.transform().position().y, 0.f) << "the ball went through the floor";
    }
}

// ---- scene files -----------------------------------------------------------------------

TEST(PhysicsSceneFiles, SceneFieldsConfigureBodiesAndColliders) {
    Scratch scratch;
    scratch.write("build.json", R"({"scenes": [{"name": "Yard", "file": "yard.json"}]})");
    scratch.write("yard.json", R"({"name": "Yard", "objects": [
        {"name": "Land", "position": [-2, 0, -2], "components": [
            {"type": "TerrainCollider", "width": 4, "depth": 4, "cellSize": 1,
             "heights": [1,1,1,1,1, 1,1,1,1,1, 1,1,1,1,1, 1,1,1,1,1, 1,1,1,1,1]}]},
        {"name": "Crate", "position": [0, 4, 0], "components": [
            {"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 1.5, "interpolation": "Interpolate",
             "freezeRotation": true, "useGravity": true, "isKinematic": false},
            {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 0.5, 0]}]},
        {"name": "Gate", "components": [
            {"type": "Rigidbody", "interpolation": 2, "isKinematic": true},
            {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2, "isTrigger": true},
            {"type": "SphereCollider", "radius": 2, "enabled": false}]}
    ]})");
    // Both files are on disk before the engine is made on this directory, and the component types
    // are registered before the scene that names them is loaded.
    eng::Engine engine(test::quietConfig(scratch.path()));
    eng::registerPhysicsComponents(engine.types());
    installWorld(engine);
    engine.loadScene("Yard");

    for (int i = 0; i < 150; ++i) engine.step(test::kPhysicsFrame);

    const auto& crate = *engine.find("/Crate")->getComponent<Rigidbody>();
    EXPECT_EQ(crate.mass(), 3.f);
    EXPECT_EQ(crate.drag(), 0.5f);
    EXPECT_EQ(crate.angularDrag(), 1.5f);
    EXPECT_EQ(crate.interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_TRUE(crate.freezeRotation());
    // Ground 1 m up, the box's 2 m height and its raised centre put the object at 1 + 1 - 0.5.
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);

    const GameObject& gate = *engine.find("/Gate");
    // The file gives the number 2 here and a name for the crate; both spellings have to be
    // accepted.
    EXPECT_EQ(gate.getComponent<Rigidbody>()->interpolation(), RigidbodyInterpolation::Extrapolate);
    EXPECT_TRUE(gate.getComponent<Rigidbody>()->isKinematic());
    const auto& capsule = *gate.getComponent<eng::CapsuleCollider>();
    EXPECT_TRUE(capsule.isTrigger());
    EXPECT_EQ(capsule.direction(), 2);
    EXPECT_EQ(capsule.height(), 3.f);
    // A component switched off in the file still exists and can be found; it is not left out of
    // the object.
    EXPECT_FALSE(gate.getComponent<eng::SphereCollider>()->enabled());
}

TEST(PhysicsSceneFiles, AnUnknownInterpolationIsAContentError) {
    Scratch scratch;
    scratch.write("build.json", R"({"scenes": [{"name": "Bad", "file": "bad.json"}]})");
    scratch.write("bad.json", R"({"objects": [{"name": "Crate", "components": [
        {"type": "Rigidbody", "interpolation": "Smooth"}]}]})");
    eng::Engine engine(test::quietConfig(scratch.path()));
    eng::registerPhysicsComponents(engine.types());
    // Stands outside the EXPECT_THROW: the bad value is reported from the next step, and a throw
    // already here would fail the test.
    engine.loadScene("Bad");
    EXPECT_THROW(engine.step(test::kPhysicsFrame), eng::ContentError);
}

} // namespace
