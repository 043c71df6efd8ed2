/*
 * Flies a bike in a headless world and checks the flight controller's take-off, steering, climbing
 * and landing. A Flight builds the scene and takeOff starts the controller; tests then set its
 * fields or press inputs and advance the world by frames or seconds. When the controller decides
 * to land it calls the hooks, where FakeHooks records the landing, restores the riding settings
 * and switches the controller off. Heights, speeds and times are compared with tolerances, since
 * the body is moved by the physics simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigidbody.hpp"

using nlohmann::json;

namespace {

// The body settings the game swaps in at take-off and back at landing.
const eng::BodySettings kFlying{200.f, 0.5f, 2.f, eng::RigidbodyInterpolation::Interpolate, true};
// Applied twice: by the Flight constructor before take-off and by FakeHooks::flightLanded
// afterwards.
const eng::BodySettings kRiding{200.f, 0.05f, 0.05f, eng::RigidbodyInterpolation::None, false};

// Stands in for the game: hands out the control panel and, on landing, does what its
// EndFly does (riding settings back, controller off).
class FakeHooks : public eng::VehicleKitHooks {
public:
    struct Landing {
        double gameTime;
        eng::Vec3 position;
    };
    explicit FakeHooks(eng::Engine& engine) : engine_(engine) {}

    eng::GameObject* playerVehicle() override { return vehicle.get(); }
    void riderCrashed(eng::GameObject&) override {}
    // The landing is recorded before anything is changed, so it holds the time and place at which
    // the controller called. Switching the controller off here is what ends a flight; without
    // hooks it stays enabled.
    void flightLanded(eng::GameObject& v) override {
        landings.push_back({engine_.time().time(), v.transform().position()});
        if (auto* body = v.getComponent<eng::Rigidbody>()) body->setSettings(kRiding);
        if (auto* flight = v.getComponent<eng::FlightController>()) flight->setEnabled(false);
    }
    eng::GameObject* flightControlPanel() override { return panel.get(); }

    // Both references stay empty until the Flight constructor has run the first frame and can look
    // the objects up.
    eng::ObjectRef panel;
    eng::ObjectRef vehicle;
    std::vector<Landing> landings;

private:
    // Not owned. The engine shares ownership of the hooks as a service, so the hooks must only
    // refer back to it.
    eng::Engine& engine_;
};

struct Flight {
    test::HeadlessWorld world;
    std::shared_ptr<FakeHooks> hooks;
    double takeOffTime = 0.0;

    // A bike at `position` with the controller still off, as the templates keep it.
    explicit Flight(eng::Vec3 position = {0.f, 30.f, 0.f}, bool withHooks = true, json controller = json::object()) {
        eng::registerPhysicsComponents(world.engine().types());
        eng::registerFlightKit(world.engine().types());
        world.engine().setPhysics(std::make_unique<eng::PhysicsWorld>(world.engine()));
        // The caller's JSON is taken by value and extended, so a test can pass extra fields such
        // as controlPanel, while type and enabled are fixed here.
        controller["type"] = "FlightController";
        controller["enabled"] = false;
        world.loadScene("Sky", json::array({
            {{"name", "FlightPanel"}},
            {{"name", "Bike"},
             {"position", {position.x, position.y, position.z}},
             {"components",
              {{{"type", "Rigidbody"}}, {{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 2.0}, {"direction", 2}}, controller}}},
        }));
        if (withHooks) hooks = std::make_shared<FakeHooks>(world.engine());
        // Without hooks this passes a null pointer, which leaves the controller with no game to
        // call.
        world.engine().setService<eng::VehicleKitHooks>(hooks); // in place of the game's
        // The scene's objects exist only after this frame, so the lookups below cannot move above
        // it.
        world.frames(1);
        body().setSettings(kRiding);
        if (hooks) {
            hooks->panel = &world.object("/FlightPanel");
            hooks->vehicle = &world.object("/Bike");
        }
    }

    eng::GameObject& bike() { return world.object("/Bike"); }
    eng::FlightController& controller() { return world.component<eng::FlightController>("/Bike"); }
    eng::Rigidbody& body() { return world.component<eng::Rigidbody>("/Bike"); }
    eng::Vec3 position() { return bike().transform().position(); }
    double gameTime() { return world.engine().time().time(); }
    std::size_t landings() const { return hooks ? hooks->landings.size() : 0; }

    // The order matters: enabling resets engineForce to 20, so a force written earlier would be
    // lost. takeOffTime is game time, the clock the landing delay follows.
    void takeOff(float engineForce = eng::FlightController::kHoverEngineForce) {
        body().setSettings(kFlying);
        controller().setEnabled(true);
        controller().engineForce = engineForce; // the height slider, after the neutral reset
        takeOffTime = gameTime();
    }
};

float horizontalSpeed(eng::Vec3 v) { return std::hypot(v.x, v.z); }

} // namespace

TEST(FlightControllerTest, EnablingStartsTheEngineTakesThePanelAndArmsTheLanding) {
    Flight flight;
    auto& c = flight.controller();
    // These fields get values that enabling must overwrite, so the checks below cannot pass on
    // leftovers.
    c.engineStarted = false;
    c.engineForce = 3.f;
    c.landing = false;
    c.landingDelay = -1.f;
    flight.body().setSettings(kFlying);
    c.setEnabled(true);
    EXPECT_TRUE(c.engineStarted);
    EXPECT_FLOAT_EQ(c.engineForce, 20.f);
    EXPECT_TRUE(c.landing);
    EXPECT_FLOAT_EQ(c.landingDelay, 7.f);
    EXPECT_EQ(c.controlPanel.get(), &flight.world.object("/FlightPanel"));

    // Every take-off rearms a landing that the last flight used up.
    flight.world.seconds(8.0);
    ASSERT_EQ(flight.landings(), 0u) << "still above the landing height";
    c.landing = false;
    c.setEnabled(false);
    // Arming happens on the change from off to on, so the controller has to be disabled first.
    c.setEnabled(true);
    EXPECT_TRUE(c.landing);
    EXPECT_FLOAT_EQ(c.landingDelay, 7.f);
}

TEST(FlightControllerTest, WithoutTheGameItFliesAndDisarmsTheLandingOnItsOwn) {
    Flight flight({0.f, 10.f, 0.f}, /*withHooks=*/false, {{"controlPanel", "/FlightPanel"}});
    flight.takeOff(15.f); // sinking, below the landing height
    EXPECT_EQ(flight.controller().controlPanel.get(), &flight.world.object("/FlightPanel")) << "kept from the scene";
    flight.world.seconds(7.5);
    EXPECT_FALSE(flight.controller().landing);
    EXPECT_TRUE(flight.controller().enabled()) << "only the game ends a flight";
    // At a cruise speed of 25 m/s, 7.5 s cover roughly 187 m, which leaves ample room for the
    // start-up.
    EXPECT_GT(flight.position().z, 100.f) << "flying forward all along";
}

// Each case is flown frame by frame; the landing must come on the first frame that is at
// least 7 s of game time after take-off and finds the bike below 15 m, and only once.
TEST(FlightControllerTest, LandsOnTheFirstFrameThatIsLateEnoughAndLowEnough) {
    struct Case {
        const char* name;
        float startHeight;    // metres
        double sinkAfter;     // seconds of flight before the slider goes down
        float sinkingForce;   // engineForce from then on
        double frame;         // seconds
        bool lands;
    };
    // Each unit of force below hover sinks the bike by 0.5 m/s. A force of 10 gives 5 m/s, so from
    // 30 m it passes 15 m after about 3 s and has to wait for the delay. A force of 19 gives 0.5
    // m/s, so after 20 s it is still near 20 m and never lands.
    const Case cases[] = {
        {"sinks below 15 early: lands when the delay is over", 30.f, 0.0, 10.f, 1.0 / 60.0, true},
        {"already low at take-off, slider just below hover", 8.f, 0.0, 19.f, 1.0 / 60.0, true},
        {"sinks below 15 late: lands as it passes 15", 30.f, 9.0, 12.f, 1.0 / 60.0, true},
        {"the same at a slow frame rate", 30.f, 9.0, 12.f, 1.0 / 25.0, true},
        {"stays above 15", 30.f, 0.0, 19.f, 1.0 / 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight flight({0.f, c.startHeight, 0.f});
        flight.takeOff();
        bool sinking = false;
        bool wasDue = false;
        // The cap is 20 s of flight, about 1200 frames at 60 Hz or 500 at 25 Hz; a landing ends
        // the loop sooner.
        for (int frame = 0; frame < static_cast<int>(20.0 / c.frame) && flight.landings() == 0; ++frame) {
            const double flown = flight.gameTime() - flight.takeOffTime;
            if (!sinking && flown >= c.sinkAfter) {
                flight.controller().engineForce = c.sinkingForce;
                sinking = true;
            }
            const std::size_t before = flight.landings();
            flight.world.frames(1, c.frame);
            const double elapsed = flight.gameTime() - flight.takeOffTime;
            const float height = flight.position().y;
            if (flight.landings() > before) {
                EXPECT_GT(elapsed, 7.0 - 1e-4) << "never before the delay";
                EXPECT_LT(height, 15.f);
                EXPECT_FALSE(wasDue) << "an earlier frame was already late and low enough, at " << elapsed << " s";
            }
            // Updated after the check above, so there wasDue speaks for earlier frames only. The
            // 1e-4 margin keeps rounding in the countdown from marking a frame as due too soon.
            wasDue = wasDue || (elapsed > 7.0 + 1e-4 && height < 15.f);
        }
        if (!c.lands) {
            EXPECT_EQ(flight.landings(), 0u);
            EXPECT_GT(flight.position().y, 15.f);
            EXPECT_TRUE(flight.controller().landing) << "still armed";
            continue;
        }
        ASSERT_EQ(flight.landings(), 1u);
        EXPECT_FALSE(flight.controller().landing);
        EXPECT_FALSE(flight.controller().enabled());
        // The bike stays low during these seconds, so a landing that was not disarmed could show
        // up as a second one.
        flight.world.seconds(3.0);
        EXPECT_EQ(flight.landings(), 1u) << "exactly one landing";
    }
}

TEST(FlightControllerTest, FrozenGameTimeFreezesTheFlightAndTheLandingDelay) {
    Flight flight({0.f, 10.f, 0.f}); // low enough to land as soon as the delay allows
    flight.takeOff(19.f);
    flight.world.seconds(2.0);
    const float delay = flight.controller().landingDelay;
    const eng::Vec3 where = flight.position();
    EXPECT_NEAR(delay, 5.f, 0.05f);

    flight.world.engine().time().setTimeScale(0.f);
    // Ten seconds are twice the delay that is left, so a countdown running on real time would
    // expire here.
    flight.world.seconds(10.0);
    EXPECT_FLOAT_EQ(flight.controller().landingDelay, delay);
    EXPECT_EQ(flight.position(), where);
    EXPECT_EQ(flight.landings(), 0u);

    flight.world.engine().time().setTimeScale(1.f);
    // The 2 s flown before the freeze count: 2 + 4.9 = 6.9 s is just short of the delay, and 0.2 s
    // more makes 7.1 s.
    flight.world.seconds(4.9);
    EXPECT_EQ(flight.landings(), 0u) << "6.9 s of game time flown";
    flight.world.seconds(0.2);
    EXPECT_EQ(flight.landings(), 1u);
}

TEST(FlightControllerTest, ADisabledControllerNeitherFliesNorCounts) {
    Flight flight;
    auto& c = flight.controller();
    // The landing is armed by hand, so the unchanged delay below comes from the controller being
    // off and not from an idle landing.
    c.landing = true;
    c.landingDelay = 7.f;
    flight.world.seconds(1.0);
    EXPECT_NEAR(flight.position().y, 30.f - 0.5f * 9.81f, 0.5f) << "falling under gravity alone";
    EXPECT_FLOAT_EQ(c.landingDelay, 7.f);
    EXPECT_FALSE(c.engineStarted);
    flight.world.seconds(2.0);
    EXPECT_EQ(flight.landings(), 0u);
}

// The slider's value commands a vertical speed, whatever the body's mass and drag.
TEST(FlightControllerTest, EngineForceAboveHoverClimbsAndBelowSinks) {
    struct Case {
        const char* name;
        float engineForce;
        float mass;          // kilograms
        float drag;          // per second
        bool engineOn;
        float verticalSpeed; // metres per second after a while; NAN: falling freely
    };
    // The expected speed is (engineForce - 20) * 0.5: 30 gives 5 m/s and 10 gives -5 m/s. A force
    // of 60 would give 20 m/s but is held at the limit of 10.
    const Case cases[] = {
        {"hover holds the height", 20.f, 200.f, 0.5f, true, 0.f},
        {"above hover climbs", 30.f, 200.f, 0.5f, true, 5.f},
        {"below hover sinks", 10.f, 200.f, 0.5f, true, -5.f},
        {"full slider climbs at the limit", 60.f, 200.f, 0.5f, true, 10.f},
        {"light body without drag", 30.f, 20.f, 0.f, true, 5.f},
        {"heavy body with much drag", 10.f, 2000.f, 3.f, true, -5.f},
        {"engine off falls", 30.f, 200.f, 0.5f, false, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 200 m the bike is above the take-off height, so hover holds level instead of climbing
        // out, and there is room to sink.
        Flight flight({0.f, 200.f, 0.f});
        flight.takeOff(c.engineForce);
        // Mass and drag are set after takeOff, which applies kFlying and would replace them.
        flight.body().setMass(c.mass);
        flight.body().setDrag(c.drag);
        flight.controller().engineStarted = c.engineOn;
        // Three seconds let the speed settle; the climb is then measured over the next two, so 5
        // m/s should give 10 m.
        flight.world.seconds(3.0);
        const float startHeight = flight.position().y;
        flight.world.seconds(2.0);
        const float climbed = flight.position().y - startHeight;
        // NAN compares unequal even to itself, so the marker needs isnan.
        if (std::isnan(c.verticalSpeed)) {
            EXPECT_LT(flight.body().velocity().y, -12.f);
            continue;
        }
        EXPECT_NEAR(flight.body().velocity().y, c.verticalSpeed, 0.1f + 0.03f * std::abs(c.verticalSpeed));
        EXPECT_NEAR(climbed, 2.f * c.verticalSpeed, 0.3f + 0.05f * std::abs(c.verticalSpeed));
        EXPECT_NEAR(horizontalSpeed(flight.body().velocity()), flight.controller().cruiseSpeed, 0.3f);
    }
}

TEST(FlightControllerTest, LeftAndRightTurnTheHeadingAndBankTheBike) {
    struct Case {
        const char* input;
        float turn; // sign of the heading change
    };
    for (const Case& c : {Case{"right", 1.f}, Case{"left", -1.f}}) {
        SCOPED_TRACE(c.input);
        Flight flight;
        flight.takeOff();
        flight.world.seconds(1.0);
        flight.world.engine().input().press(c.input);
        flight.world.seconds(1.0);
        // Adding 180 before wrapping and subtracting it afterwards gives a signed angle: a heading
        // of 350 becomes 530, wraps to 170 and ends as -10.
        const float turned = eng::normalizeDegrees(flight.controller().heading() + 180.f) - 180.f;
        EXPECT_NEAR(turned, c.turn * flight.controller().turnRate, 2.f);
        const eng::Transform& t = flight.bike().transform();
        EXPECT_NEAR(eng::normalizeDegrees(t.eulerAngles().y + 180.f) - 180.f, turned, 1.5f) << "the bike faces its heading";
        // In a right turn the right side dips, so right().y is negative; in a left turn it is
        // positive, and the factor -1 makes both cases negative.
        EXPECT_LT(c.turn * t.right().y, -0.2f) << "the wing on the inside of the turn goes down";
        EXPECT_GT(c.turn * flight.body().velocity().x, 5.f) << "the flight path follows";

        flight.world.engine().input().release(c.input);
        flight.world.seconds(3.0);
        EXPECT_NEAR(t.right().y, 0.f, 0.05f) << "level again";
        const eng::Vec3 v = flight.body().velocity();
        // With x first, atan2 measures the angle from +z towards +x, as the heading does. After
        // the release the bike must keep the direction it had turned to.
        EXPECT_NEAR(eng::normalizeDegrees(glm::degrees(std::atan2(v.x, v.z)) + 180.f) - 180.f, turned, 2.f);
    }
}

TEST(FlightControllerTest, BoostFliesFasterForward) {
    float distance[2] = {};
    for (bool boost : {false, true}) {
        Flight flight;
        flight.takeOff();
        flight.controller().boost = boost;
        flight.world.seconds(3.0);
        const float z = flight.position().z;
        flight.world.seconds(2.0);
        // The bool serves as index: 0 holds the normal distance, about 50 m in two seconds, and 1
        // the boosted one, about twice that.
        distance[boost] = flight.position().z - z;
    }
    EXPECT_NEAR(distance[0], 2.f * 25.f, 1.f);
    EXPECT_NEAR(distance[1], 2.f * distance[0], 2.f);
}

TEST(FlightControllerTest, LevelsOutTheLeanItTookOffWith) {
    Flight flight;
    flight.bike().transform().setEulerAngles({-20.f, 90.f, 15.f}); // nose up, leaning over
    flight.world.frames(1);
    flight.takeOff();
    // The heading is taken from the bike's yaw at take-off; pitch and roll do not shift it.
    EXPECT_NEAR(flight.controller().heading(), 90.f, 0.5f);
    flight.world.seconds(3.0);
    const eng::Transform& t = flight.bike().transform();
    EXPECT_NEAR(t.forward().y, 0.f, 0.01f);
    EXPECT_NEAR(t.right().y, 0.f, 0.01f);
    // A heading of 90 points along +x, so the cruise speed shows up in x and not in z.
    EXPECT_GT(flight.body().velocity().x, 20.f) << "off along the heading it had";
}

TEST(FlightControllerTest, TheSameFlightEndsInTheSamePlaceAtAnyFrameRate) {
    std::vector<FakeHooks::Landing> ends;
    for (double fps : {30.0, 120.0}) {
        SCOPED_TRACE(fps);
        Flight flight;
        flight.takeOff(26.f);
        auto& input = flight.world.engine().input();
        flight.world.seconds(2.0, 1.0 / fps);
        input.press("right");
        flight.world.seconds(2.0, 1.0 / fps);
        input.release("right");
        flight.controller().boost = true;
        flight.world.seconds(4.0, 1.0 / fps);
        flight.controller().boost = false;
        // A force of 8 is 12 below hover, so the bike sinks at about 6 m/s, and the ten seconds
        // that follow are enough to bring it under 15 m.
        flight.controller().engineForce = 8.f;
        flight.world.seconds(10.0, 1.0 / fps);
        // A failed assert leaves the test, so both entries of ends exist when they are compared
        // below.
        ASSERT_EQ(flight.landings(), 1u);
        ends.push_back(flight.hooks->landings.front());
    }
    // The landing check runs per frame, so the end can differ by one 30 Hz frame of flight.
    const float oneFrame = 25.f / 30.f;
    EXPECT_NEAR(ends[0].gameTime, ends[1].gameTime, 1.0 / 30.0 + 1e-3);
    // The allowance is 25 / 30 = 0.83 m for one slow frame, plus 0.2 m for differences in the
    // simulation.
    EXPECT_LT(glm::length(ends[0].position - ends[1].position), oneFrame + 0.2f)
        << ends[0].position.x << "," << ends[0].position.y << "," << ends[0].position.z << " vs " << ends[1].position.x
        << "," << ends[1].position.y << "," << ends[1].position.z;
}

// A take-off at the hover force climbs out to the take-off height and holds it there; the
// slider pulled below hover ends the climb, pushed above climbs on past it.
TEST(FlightControllerTest, TakeOffClimbsOutToItsHeightUnlessTheSliderSaysOtherwise) {
    struct Case {
        const char* name;
        float startHeight;
        float sliderAfterOneSecond; // engineForce from 1 s on
        float lowest, highest;      // height after 10 s
        float verticalSpeedAfter;   // metres per second after 10 s; NAN: landed by then
    };
    // The pulled-down row has no useful lower bound: after landing, the controller is off and the
    // bike falls freely, hence -1000. In the pushed-up row 40 asks for the full 10 m/s, so ten
    // seconds end near 100 m.
    const Case cases[] = {
        {"from the ground, slider left alone", 0.3f, 20.f, 40.f, 47.f, 0.f},
        {"slider pulled down at once (no ground here: the fake game lands it at 7 s)", 0.3f, 10.f, -1000.f, 8.f, NAN},
        {"slider pushed up: on past the take-off height", 0.3f, 40.f, 80.f, 110.f, 10.f},
        {"already above the take-off height", 60.f, 20.f, 59.5f, 60.5f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight flight({0.f, c.startHeight, 0.f});
        flight.takeOff();
        flight.world.seconds(1.0);
        flight.controller().engineForce = c.sliderAfterOneSecond;
        flight.world.seconds(3.0);
        // Picks out the first row, where the slider stays at hover and the climb-out alone has to
        // lift the bike.
        if (c.sliderAfterOneSecond == 20.f && c.startHeight < 1.f) {
            EXPECT_GT(flight.position().y, 25.f) << "tens of metres within four seconds";
        }
        flight.world.seconds(6.0);
        EXPECT_GE(flight.position().y, c.lowest);
        EXPECT_LE(flight.position().y, c.highest);
        if (std::isnan(c.verticalSpeedAfter)) {
            EXPECT_EQ(flight.landings(), 1u);
        } else {
            EXPECT_NEAR(flight.body().velocity().y, c.verticalSpeedAfter, 0.3f);
        }
        // Holds for every row: the climb-out is over whether the height was reached, the slider
        // ended it, or the bike started above.
        EXPECT_FALSE(flight.controller().climbingOut());
    }
}
