/*
 * Runs a headless engine with a physics world and checks which contact reports objects receive,
 * and in which step. A fixture builds the engine and small scenes; a logging component records the
 * callbacks, and most tests compare the log, written as a string of letters, with an expected one.
 * A test places its objects, advances the engine by whole frames, then reads the logs. The
 * expected strings follow from speeds, radii and step counts, so changing one of these numbers
 * means working the string out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

using eng::ContactKind;
using eng::GameObject;
using eng::Vec3;


using Scratch = test::TempDir;

// Every contact report an object received, in order, with the other object's name.
struct ContactLog : eng::Component {
    // The name is kept as a string of its own, so a log can still be read after the other object
    // has been destroyed.
    struct Event {
        ContactKind kind;
        std::string other;
    };
    std::vector<Event> events;
    std::vector<eng::ContactInfo> contacts; // what the world showed during each collision enter

    void onTriggerEnter(GameObject& other) override { events.push_back({ContactKind::TriggerEnter, other.name()}); }
    void onTriggerStay(GameObject& other) override { events.push_back({ContactKind::TriggerStay, other.name()}); }
    void onTriggerExit(GameObject& other) override { events.push_back({ContactKind::TriggerExit, other.name()}); }
    void onCollisionEnter(GameObject& other) override {
        events.push_back({ContactKind::CollisionEnter, other.name()});
        // Copied here because the world offers the contact during the callback; once the step is
        // over, currentContact() is null again.
        if (const auto* contact = eng::PhysicsWorld::of(engine())->currentContact()) contacts.push_back(*contact);
    }
    int count(ContactKind kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    // The kinds received, stays squeezed to one letter each: "E", "S", "X", "C".
    std::string pattern() const {
        std::string out;
        // One letter per event, picked by using the enum's value as an index, so the letters must
        // stay in the order of ContactKind's values. An enter, two stays and an exit give "ESSX".
        for (const auto& e : events) out += "ESXC"[static_cast<int>(e.kind)];
        return out;
    }
};

// Moves its kinematic body along +X by a fixed distance every physics step.
struct Slider : eng::Component {
    float metresPerStep = 0.f;
    void fixedUpdate() override {
        auto* body = gameObject().getComponent<eng::Rigidbody>();
        // The target is counted from the current position, so the moves add up: from x = -5 at 0.3
        // m a step, the body goes to -4.7, then -4.4.
        body->movePosition(transform().position() + Vec3{metresPerStep, 0.f, 0.f});
    }
};

class Contacts : public ::testing::Test {
protected:
    Contacts() : engine(test::quietConfig(scratch.path())) {
        auto world = std::make_unique<eng::PhysicsWorld>(engine);
        // The raw pointer is taken before the world is moved into the engine, which owns it from
        // then on; the local unique_ptr is empty after the move.
        physics = world.get();
        engine.setPhysics(std::move(world));
    }

    // The counts in the tests rely on each frame running one physics step. 15 m/s is expected to
    // match 0.3 m per step, so a step is 0.02 s and steps(50) is one second.
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.step(test::kPhysicsFrame);
    }

    // No Rigidbody is added, so the zone is a static collider and a report needs a body on the
    // other side.
    GameObject& sphereTrigger(const char* name, Vec3 at, float radius) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& shape = o.addComponent<eng::SphereCollider>();
        shape.setRadius(radius);
        shape.setTrigger(true);
        return o;
    }

    // A standing capsule, 0.5 m in radius, drifting along +X without gravity.
    GameObject& capsule(const char* name, Vec3 at) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& shape = o.addComponent<eng::CapsuleCollider>();
        shape.setRadius(0.5f);
        shape.setHeight(2.f);
        o.addComponent<eng::Rigidbody>().setUseGravity(false);
        return o;
    }

    GameObject& ground() {
        GameObject& o = engine.createObject("Ground");
        o.transform().setPosition({0.f, -0.5f, 0.f});
        o.addComponent<eng::BoxCollider>().setSize({40.f, 1.f, 40.f});
        return o;
    }

    // Must stay above the engine: the engine's constructor is given this path, and members are
    // destroyed in reverse, so the engine is gone before it.
    Scratch scratch;
    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
};

// ---- triggers --------------------------------------------------------------------------

TEST_F(Contacts, ABodyPassingThroughATriggerEntersOnceStaysWhileInsideAndExitsOnce) {
    // The capsule moves 0.3 m per step from x = -5; it overlaps the 1 m sphere while
    // |x| < 1.5 m, which holds after steps 12 to 21.
    enum class Motion { Kinematic, Velocity, TriggerOnTheBody };
    struct Case {
        const char* name;
        Motion motion;
    };
    const Case cases[] = {{"kinematic movement", Motion::Kinematic},
                          {"velocity", Motion::Velocity},
                          {"the moving body carries the trigger", Motion::TriggerOnTheBody}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 1.f);
        GameObject& rider = capsule("Rider", {-5.f, 0.f, 0.f});
        auto& body = *rider.getComponent<eng::Rigidbody>();
        // Slider moves the kinematic rider, while the other two coast at 15 m/s. Over a 0.02 s
        // step both cover 0.3 m, so one expected pattern serves the three cases.
        if (c.motion == Motion::Kinematic) {
            body.setKinematic(true);
            rider.addComponent<Slider>().metresPerStep = 0.3f;
        } else {
            body.setVelocity({15.f, 0.f, 0.f});
        }
        if (c.motion == Motion::TriggerOnTheBody) {
            zone.getComponent<eng::SphereCollider>()->setTrigger(false);
            rider.getComponent<eng::CapsuleCollider>()->setTrigger(true);
        }
        auto& zoneLog = zone.addComponent<ContactLog>();
        auto& riderLog = rider.addComponent<ContactLog>();

        steps(11);
        EXPECT_EQ(riderLog.pattern(), "");
        steps(1);
        EXPECT_EQ(riderLog.pattern(), "E");
        // Step 11 left the rider outside at x = -1.7 and step 12 brought it in at -1.4. Steps 13
        // to 21 give nine stays, the last at x = 1.3, and step 22 reaches 1.6 and gives the exit.
        steps(10);
        EXPECT_EQ(riderLog.pattern(), "ESSSSSSSSSX");
        steps(10);
        EXPECT_EQ(riderLog.pattern(), "ESSSSSSSSSX");
        EXPECT_EQ(zoneLog.pattern(), riderLog.pattern());
        for (const auto& e : zoneLog.events) EXPECT_EQ(e.other, "Rider");
        for (const auto& e : riderLog.events) EXPECT_EQ(e.other, "Zone");

        engine.destroy(zone);
        engine.destroy(rider);
        // Destroyed objects leave at the end of the next frame, so this step clears the origin
        // before the next case builds its own pair there.
        steps(1);
    }
}

TEST_F(Contacts, ATriggerSphereTurnedByCodeGoesWhereItsCentreTurnsTo) {
    // Each zone turns about Y to 90 degrees plus 10 a step; the riders stand still, 20 m apart.
    struct Case {
        const char* name;
        Vec3 centre;           // of the sphere, on its object
        const char* expected;  // the rider's contacts over the 25 steps
    };
    // Off centre, the sphere is 6 |cos(angle / 2)| from the rider: it touches (closer than
    // 1.5 m) from 160 to 200 degrees, after steps 7 to 11.
    const Case cases[] = {{"centred: it turns in place and keeps the rider", {0.f, 0.f, 0.f}, "ESSSSSSSSSSSSSSSSSSSSSSSS"},
                          {"3 m off centre: it swings round onto the rider", {3.f, 0.f, 0.f}, "ESSSSX"}};
    // The objects of the first case are not destroyed; each case gets its own z instead, too far
    // apart to touch.
    float z = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, z}, 1.f);
        zone.getComponent<eng::SphereCollider>()->setCenter(c.centre);
        // Half a turn brings an off-centre sphere from +X to -X, where the rider stands.
        GameObject& rider = capsule("Rider", {c.centre.x > 0.f ? -3.f : 0.f, 0.f, z});
        z += 20.f;
        auto& riderLog = rider.addComponent<ContactLog>();
        steps(1);
        // One unturned step came first, so these 24 make 25. At 150 degrees the off-centre sphere
        // is 6 cos(75) = 1.55 m away, still clear; at 160 it is 1.04 m away and enters. It stays
        // for 170 to 200 and exits at 210, which gives "ESSSSX".
        for (int step = 1; step < 25; ++step) {
            zone.transform().setEulerAngles({0.f, 10.f * static_cast<float>(step) + 90.f, 0.f});
            steps(1);
        }
        EXPECT_EQ(riderLog.pattern(), c.expected);
    }
}

// 40 steps take the rider from x = -5 to 7, right through the zone's place, so an active zone
// would have been entered and left.
TEST_F(Contacts, ATriggerOnAnInactiveObjectReportsNothing) {
    GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 1.f);
    auto& zoneLog = zone.addComponent<ContactLog>();
    zone.setActive(false);
    GameObject& rider = capsule("Rider", {-5.f, 0.f, 0.f});
    rider.getComponent<eng::Rigidbody>()->setVelocity({15.f, 0.f, 0.f});
    auto& riderLog = rider.addComponent<ContactLog>();

    steps(40);

    EXPECT_EQ(zoneLog.pattern(), "");
    EXPECT_EQ(riderLog.pattern(), "");
}

// The overlap is forgotten when either side goes inactive, so coming back counts as a first touch.
// The rider rests inside the zone, and the letters follow from the step counts: three steps give
// "ESS", three away give nothing, two more give "ES".
TEST_F(Contacts, LeavingTheSceneInsideATriggerEndsTheOverlapSilently) {
    struct Leaving {
        const char* name;
        bool triggerLeaves; // else the body leaves
    };
    for (const Leaving leaving : {Leaving{"the body", false}, Leaving{"the trigger", true}}) {
        SCOPED_TRACE(leaving.name);
        GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 2.f);
        GameObject& rider = capsule("Rider", {0.f, 0.f, 0.f});
        auto& zoneLog = zone.addComponent<ContactLog>();
        auto& riderLog = rider.addComponent<ContactLog>();
        GameObject& leaver = leaving.triggerLeaves ? zone : rider;

        steps(3);
        ASSERT_EQ(riderLog.pattern(), "ESS");
        leaver.setActive(false);
        steps(3);
        EXPECT_EQ(zoneLog.pattern(), "ESS") << "no exit and no stay while away";
        EXPECT_EQ(riderLog.pattern(), "ESS");
        leaver.setActive(true);
        steps(2);
        EXPECT_EQ(zoneLog.pattern(), "ESSES") << "coming back inside is a new entry";
        EXPECT_EQ(riderLog.pattern(), "ESSES");

        engine.destroy(zone);
        engine.destroy(rider);
        steps(1);
    }
}

// Two steps give "ES". The frame in which the rider is destroyed still simulates it and adds an S;
// the three after that must add nothing, not even an X.
TEST_F(Contacts, DestroyingABodyInsideATriggerReportsNoExit) {
    GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 2.f);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& rider = capsule("Rider", {0.f, 0.f, 0.f});

    steps(2);
    engine.destroy(rider); // it leaves at the end of the next frame, after that frame's step
    steps(1);
    ASSERT_EQ(zoneLog.pattern(), "ESS");
    steps(3);

    EXPECT_EQ(zoneLog.pattern(), "ESS");
}

// A report goes to the object holding the collider and to the one holding the body above it, while
// the other party is told the collider's object: the checkpoint hears of "Hull", not "Vehicle".
TEST_F(Contacts, TheObjectOwningTheBodyHearsOfItsChildrensContactsToo) {
    // A vehicle: the body on the root, a solid hull and a trigger sensor on children.
    GameObject& vehicle = engine.createObject("Vehicle");
    vehicle.addComponent<eng::Rigidbody>().setUseGravity(false);
    GameObject& hull = engine.createObject("Hull", &vehicle);
    hull.addComponent<eng::BoxCollider>();
    GameObject& sensor = engine.createObject("Sensor", &vehicle);
    sensor.transform().setLocalPosition({0.f, 0.f, 3.f});
    auto& sensorShape = sensor.addComponent<eng::SphereCollider>();
    sensorShape.setTrigger(true);
    GameObject& checkpoint = sphereTrigger("Checkpoint", {0.f, 0.f, 0.f}, 1.f);
    GameObject& pickup = engine.createObject("Pickup");
    pickup.transform().setPosition({0.f, 0.f, 3.f});
    pickup.addComponent<eng::SphereCollider>().setRadius(0.25f);
    auto& vehicleLog = vehicle.addComponent<ContactLog>();
    auto& hullLog = hull.addComponent<ContactLog>();
    auto& sensorLog = sensor.addComponent<ContactLog>();
    auto& checkpointLog = checkpoint.addComponent<ContactLog>();
    auto& pickupLog = pickup.addComponent<ContactLog>();

    steps(1);

    auto names = [](const ContactLog& log) {
        std::vector<std::string> out;
        for (const auto& e : log.events) {
            EXPECT_EQ(e.kind, ContactKind::TriggerEnter);
            out.push_back(e.other);
        }
        // Sorted because the vehicle's two contacts come in the same step, and the test does not
        // depend on which is reported first.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(hullLog), std::vector<std::string>{"Checkpoint"});
    EXPECT_EQ(names(sensorLog), std::vector<std::string>{"Pickup"});
    EXPECT_EQ(names(vehicleLog), (std::vector<std::string>{"Checkpoint", "Pickup"}));
    EXPECT_EQ(names(checkpointLog), std::vector<std::string>{"Hull"});
    EXPECT_EQ(names(pickupLog), std::vector<std::string>{"Sensor"});
}

TEST_F(Contacts, ADisabledColliderLeavesItsTriggerWithoutAnExitAndComesBackWithAnEnter) {
    GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 2.f);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& rider = capsule("Rider", {0.f, 0.f, 0.f});
    auto& shape = *rider.getComponent<eng::CapsuleCollider>();

    steps(1);
    shape.setEnabled(false);
    steps(2);
    shape.setEnabled(true);
    steps(1);

    EXPECT_EQ(zoneLog.pattern(), "EE");
}

// ---- collisions ------------------------------------------------------------------------

TEST_F(Contacts, AFallingBodyReportsOneCollisionEnterWhenItLandsAndStaysReported) {
    GameObject& floor = ground();
    GameObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({0.f, 5.5f, 0.f}); // its bottom 5 m above the ground
    crate.addComponent<eng::BoxCollider>();
    crate.addComponent<eng::Rigidbody>();
    auto& crateLog = crate.addComponent<ContactLog>();
    auto& floorLog = floor.addComponent<ContactLog>();

    // A 5 m fall takes sqrt(2 * 5 / 9.81), about 1.01 s or 51 steps, so the crate has some 100
    // steps left to rest in without a second report.
    steps(150);

    ASSERT_EQ(crateLog.pattern(), "C");
    EXPECT_EQ(crateLog.events[0].other, "Ground");
    EXPECT_EQ(floorLog.pattern(), "C");
    EXPECT_EQ(floorLog.events[0].other, "Crate");
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

    // Seen from the crate the ground pushes up; both hear the speed of the fall, sqrt(2 g h).
    ASSERT_EQ(crateLog.contacts.size(), 1u);
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    EXPECT_NEAR(crateLog.contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(floorLog.contacts[0].normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(crateLog.contacts[0].relativeSpeed, std::sqrt(2.f * 9.81f * 5.f), 0.6f);
    EXPECT_NEAR(crateLog.contacts[0].point.y, 0.f, 0.1f);
    EXPECT_EQ(physics->currentContact(), nullptr);
}

TEST_F(Contacts, TwoBodiesMeetingReportOneEnterEach) {
    GameObject& left = capsule("Left", {-3.f, 0.f, 0.f});
    GameObject& right = capsule("Right", {3.f, 0.f, 0.f});
    left.getComponent<eng::Rigidbody>()->setVelocity({5.f, 0.f, 0.f});
    right.getComponent<eng::Rigidbody>()->setVelocity({-5.f, 0.f, 0.f});
    auto& leftLog = left.addComponent<ContactLog>();
    auto& rightLog = right.addComponent<ContactLog>();

    // The surfaces start 6 - 2 * 0.5 = 5 m apart and close at 10 m/s, so they meet after 0.5 s,
    // about 25 steps.
    steps(60);

    EXPECT_EQ(leftLog.pattern(), "C");
    EXPECT_EQ(rightLog.pattern(), "C");
    ASSERT_EQ(leftLog.contacts.size(), 1u);
    // The normal is given from the listener's side: Right pushes Left towards -X. The speed is
    // that of the approach, 5 + 5 = 10, not that of either body.
    EXPECT_NEAR(leftLog.contacts[0].normal.x, -1.f, 1e-2f);
    EXPECT_NEAR(leftLog.contacts[0].relativeSpeed, 10.f, 0.1f);
}

// Ground, wall and zone overlap one another around the origin, but none has a Rigidbody, so even
// the trigger must stay silent.
TEST_F(Contacts, StaticCollidersDoNotReportToEachOther) {
    GameObject& floor = ground();
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& wall = engine.createObject("Wall");
    wall.addComponent<eng::BoxCollider>().setSize({1.f, 4.f, 1.f});
    GameObject& zone = sphereTrigger("Zone", {0.f, 0.f, 0.f}, 2.f);
    auto& zoneLog = zone.addComponent<ContactLog>();

    steps(5);

    EXPECT_EQ(floorLog.pattern(), "");
    EXPECT_EQ(zoneLog.pattern(), "");
}

} // namespace
