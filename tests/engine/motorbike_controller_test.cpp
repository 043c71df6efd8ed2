/*
 * Drives a motorbike in a headless world and checks how it moves, leans, sounds and answers input,
 * from a standstill through turns, ramps, falls and landings. A test builds a Ride, holds named
 * inputs or writes the controller's fields, lets game time pass, and then reads the body, the
 * controller and the audio sources. Inputs stay held until released, so a later phase of a test
 * often depends on what an earlier one left pressed. ride.speed() is in km/h and never tells the
 * direction, while forwardSpeed() is in m/s and negative when backing up, which is why 3.6 appears
 * where the two meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio.hpp"
#include "engine/run/headless_runner.hpp"
#include "engine/input/input_script.hpp"
#include "fixtures/motorbike/motorbike_ride.hpp"

using motorbike_test::json;
using motorbike_test::Ride;

namespace {

// Signed turn in degrees by the shorter way round, positive to the right. The shift by 180 before
// wrapping and back afterwards moves the result into -180 to 180, which needs normalizeDegrees to
// wrap into 0 to 360. From 350 to 10: -340 + 180 = -160, wrapped to 200, less 180 gives 20.
float headingChange(float from, float to) { return eng::normalizeDegrees(to - from + 180.f) - 180.f; }

} // namespace

// Two of the vehicles: each reaches its own top speed at its own rate and stays there,
// straight, level and on its wheels.
TEST(MotorbikeControllerTest, AcceleratesAlongTheRoadAndSettlesAtItsTopSpeed) {
    struct Case {
        float topSpeed;     // km/h
        float acceleration; // m/s²
    };
    for (const Case c : {Case{120.f, 8.f}, Case{80.f, 5.f}}) {
        SCOPED_TRACE(c.topSpeed);
        Ride ride({.controller = {{"topSpeed", c.topSpeed}, {"acceleration", c.acceleration}}});
        EXPECT_NEAR(ride.position().y, 0.f, 0.05f) << "rests on its springs";
        EXPECT_LT(ride.speed(), 0.5f);

        ride.hold("throttle");
        ride.ride(1.0);
        // From rest, the speed after one second equals the acceleration in number: 8 m/s, or 28.8
        // km/h, for the first bike. Both bikes are still far below their top speed then, so the
        // limit does not distort the reading.
        EXPECT_NEAR(ride.speed() / 3.6f, c.acceleration, 0.1f * c.acceleration) << "m/s after one second";

        // At constant acceleration the top speed takes 120 / 3.6 / 8 = 4.2 s for the first bike
        // and 80 / 3.6 / 5 = 4.4 s for the second, so both have long settled when the sampling
        // starts.
        ride.ride(12.0);
        for (int sample = 0; sample < 5; ++sample) {
            ride.ride(1.0);
            EXPECT_NEAR(ride.speed(), c.topSpeed, 0.02f * c.topSpeed);
            // Overshoot is held much tighter than the 2% band above: 120 km/h may read 120.12 at
            // most.
            EXPECT_LE(ride.speed(), c.topSpeed * 1.001f);
            EXPECT_TRUE(ride.controller().grounded());
            EXPECT_NEAR(ride.position().y, 0.f, 0.05f);
            EXPECT_NEAR(ride.position().x, 0.f, 0.01f) << "straight ahead";
            EXPECT_NEAR(ride.roll(), 0.f, 0.1f);
            EXPECT_NEAR(ride.pitchUp(), 0.f, 0.1f);
        }
        // Holds for the slower bike too: 18 s at up to 22.2 m/s, less the time spent speeding up,
        // is about 350 m.
        EXPECT_GT(ride.position().z, 200.f);
    }
}

TEST(MotorbikeControllerTest, SteeringTurnsTheRightWayLeansIntoTheTurnAndStraightensWhenReleased) {
    struct Case {
        const char* input;
        float side; // +1 right, -1 left
    };
    for (const Case c : {Case{"right", 1.f}, Case{"left", -1.f}}) {
        SCOPED_TRACE(c.input);
        Ride ride;
        ride.hold("throttle");
        ride.ride(6.0);
        const float fast = ride.speed();
        // The turn and lean bounds below only make sense for a fast bike, because the lean grows
        // with speed; a slow one ends the test here.
        ASSERT_GT(fast, 90.f);
        const float headingBefore = ride.controller().heading();

        ride.hold(c.input);
        ride.ride(1.5);
        // Multiplying by side lets one set of checks serve both directions: a left turn of -30
        // degrees times -1 is 30, which passes the same bound as a right turn of 30.
        const float turned = headingChange(headingBefore, ride.controller().heading());
        EXPECT_GT(turned * c.side, 20.f) << "positive heading is to the right";
        EXPECT_GT(ride.roll() * c.side, 15.f) << "leans into the turn";
        // The full lean is 35 degrees, the figure the slow ride below is scaled from; the half
        // degree is slack for the physics body following the controller's angle.
        EXPECT_LE(std::abs(ride.roll()), 35.5f);
        EXPECT_NEAR(ride.roll(), ride.controller().leanAngle(), 0.5f);
        const eng::Vec3 v = ride.body().velocity();
        const eng::Vec3 f = ride.bike().transform().forward();
        // Both vectors are flattened onto the ground and normalised, so the dot product is the
        // cosine of the angle between travel and heading. 0.998 allows about 3.6 degrees of
        // sideways slip.
        EXPECT_GT(glm::dot(glm::normalize(eng::Vec3{v.x, 0.f, v.z}), glm::normalize(eng::Vec3{f.x, 0.f, f.z})), 0.998f)
            << "the velocity turns with the bike";
        EXPECT_TRUE(ride.controller().grounded());

        ride.release(c.input);
        ride.ride(2.0);
        EXPECT_NEAR(ride.roll(), 0.f, 1.f) << "upright again";
        // Taken only once the bike is upright, since it can go on turning while the lean runs out.
        const float straightHeading = ride.controller().heading();
        ride.ride(1.0);
        EXPECT_NEAR(headingChange(straightHeading, ride.controller().heading()), 0.f, 0.5f) << "rides straight on";
        EXPECT_NEAR(ride.position().y, 0.f, 0.05f);
    }

    // Lean grows with speed: the same steering at a fifth of the throttle (24 km/h) tilts the
    // bike a fifth as far.
    Ride slow;
    auto& drive = slow.controller();
    // With this off, the controller leaves its throttle and steering fields to the caller.
    // Otherwise the inputs, none of which is held here, would replace the values written below.
    drive.readPlayerInput = false;
    drive.forwardThrottle = 0.2f;
    slow.ride(3.0);
    drive.steerInput = 1.f;
    slow.ride(1.5);
    EXPECT_NEAR(slow.speed(), 24.f, 1.f);
    EXPECT_NEAR(slow.roll(), 35.f * 0.2f, 1.f);
    EXPECT_FLOAT_EQ(drive.forwardThrottle, 0.2f) << "game code's inputs are kept";
}

TEST(MotorbikeControllerTest, ReverseBrakesToAStopAndThenBacksUpSlowly) {
    Ride ride;
    ride.hold("throttle");
    ride.ride(4.0);
    const float v0 = ride.controller().forwardSpeed();
    ASSERT_GT(v0, 20.f);

    ride.release("throttle");
    ride.hold("reverse");
    // Under constant braking the speed falls in a straight line, so half the stopping time must
    // leave half the speed: from 24 m/s the stop takes 2 s, and after 1 s the bike still does 12
    // m/s.
    const double brakingTime = v0 / 12.0; // seconds at brakeDeceleration
    ride.ride(brakingTime / 2.0);
    EXPECT_NEAR(ride.controller().forwardSpeed(), v0 / 2.f, 0.1f * v0) << "brakes at its deceleration";
    // The extra 0.1 s passes the computed standstill, so the bike may already be creeping
    // backwards; the 0.8 m/s tolerance covers either side of zero.
    ride.ride(brakingTime / 2.0 + 0.1);
    EXPECT_NEAR(ride.controller().forwardSpeed(), 0.f, 0.8f) << "stopped";
    const float stoppedAt = ride.position().z;

    // The sign is flipped so that backing up counts as positive km/h. Sampling every half second
    // catches an overshoot that has gone again by the end of the 4 s.
    float fastestBack = 0.f;
    for (int i = 0; i < 8; ++i) {
        ride.ride(0.5);
        fastestBack = std::max(fastestBack, -ride.controller().forwardSpeed() * 3.6f);
    }
    EXPECT_LT(ride.controller().forwardSpeed(), 0.f);
    EXPECT_NEAR(ride.speed(), 20.f, 0.6f) << "at its reverse top speed";
    EXPECT_LE(fastestBack, 20.2f);
    // Reverse top speed is 20 / 3.6 = 5.6 m/s, about 22 m in 4 s, so 10 m leaves room for getting
    // up to speed.
    EXPECT_LT(ride.position().z, stoppedAt - 10.f) << "backed up";
    EXPECT_NEAR(ride.controller().heading(), 0.f, 0.01f);

    // Letting go, it rolls to a stop and stays.
    ride.release("reverse");
    ride.ride(5.0);
    EXPECT_LT(ride.speed(), 0.1f);
}

TEST(MotorbikeControllerTest, ADisabledControllerNeitherReadsInputNorDrives) {
    Ride ride({.controller = {{"enabled", false}}});
    auto& sound = ride.world.component<eng::AudioSource>("/Bike/EngineSound");
    const eng::Vec3 start = ride.position();
    ride.hold("throttle");
    ride.hold("right");
    ride.ride(2.0);
    EXPECT_FLOAT_EQ(ride.controller().forwardThrottle, 0.f);
    EXPECT_FLOAT_EQ(ride.controller().steerInput, 0.f);
    // Height is left out, so that movement on the springs does not count as driving.
    EXPECT_LT(glm::length(eng::Vec3{ride.position().x - start.x, 0.f, ride.position().z - start.z}), 0.05f);
    // Pitch 1 and volume 0.8 mean the controller has not touched the source: a running one would
    // have set 0.8 and 0.4 at a standstill.
    EXPECT_FLOAT_EQ(sound.pitch, 1.f);
    EXPECT_FLOAT_EQ(sound.volume, 0.8f);

    // Throttle and steering are still held from before, so enabling alone must be enough to set
    // the bike moving.
    ride.controller().setEnabled(true);
    ride.ride(1.0);
    EXPECT_GT(ride.position().z, start.z + 2.f) << "the same bike drives once enabled";
    ride.controller().setEnabled(false);
    const float coasting = ride.speed();
    ride.ride(0.5);
    EXPECT_LT(ride.speed(), coasting) << "no more drive, with the throttle still held";
}

TEST(MotorbikeControllerTest, RidingOffTheEndOfTheRoadItFalls) {
    Ride ride({.scenery = json::array({motorbike_test::road(30.f)})}); // ends at z = 80
    ride.hold("throttle");
    ride.ride(4.0);
    ASSERT_LT(ride.position().z, 75.f) << "still on the road";
    EXPECT_NEAR(ride.position().y, 0.f, 0.05f);
    ride.ride(3.0);
    EXPECT_GT(ride.position().z, 80.f);
    EXPECT_FALSE(ride.controller().grounded());
    const float y = ride.position().y;
    EXPECT_LT(y, -10.f);
    ride.ride(0.5);
    // Five metres in half a second needs an average above 10 m/s, which a fall slowed by the
    // controller would not reach.
    EXPECT_LT(ride.position().y, y - 5.f) << "still falling, faster";
    EXPECT_NEAR(ride.roll(), 0.f, 0.5f) << "upright in the air";
    EXPECT_LT(ride.pitchUp(), 0.f) << "nose down along its path";
}

// A 15 degree ramp from z = 60, 19 m long and 5.2 m high: the bike rides up it on its wheels,
// jumps off the top and lands on them, and the rider takes the ramp for ground, not a wall.
TEST(MotorbikeControllerTest, RidesUpARampJumpsAndLandsOnItsWheels) {
    // The box turns about its centre, so the centre is placed to bring the lower edge of the top
    // face to the ground at z = 60. The middle of that face is at y = 2.105 + 0.5 cos 15 = 2.59,
    // and 10 m down the slope takes off 10 sin 15 = 2.59. The upper edge is at y = 5.18, z = 79.3.
    const json ramp = {{"name", "Ramp"},
                       {"position", {0, 2.105, 69.79}},
                       {"rotation", {-15, 0, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {10, 1, 20}}}}}};
    Ride ride({.scenery = json::array({motorbike_test::road(), ramp})});
    ride.hold("throttle");
    float highest = 0.f;
    bool climbedOnWheels = false;
    double landed = -1.0;
    // Steps single frames so that neither the highest point nor the first contact after the jump
    // slips between two samples.
    while (ride.gameTime() < 12.0) {
        ride.world.frames(1);
        const eng::Vec3 p = ride.position();
        highest = std::max(highest, p.y);
        // This stretch lies well inside the ramp, clear of both its foot and its top edge, so
        // ground contact here can only be with the ramp.
        if (p.z > 70.f && p.z < 76.f && ride.controller().grounded()) climbedOnWheels = true;
        // Keeps the first contact beyond z = 90, more than 10 m past the top of the ramp; -1
        // stands for not landed yet and stops later frames from overwriting the time.
        if (landed < 0.0 && p.z > 90.f && ride.controller().grounded()) landed = ride.gameTime();
    }
    EXPECT_TRUE(climbedOnWheels) << "rides the ramp, does not bounce off it";
    EXPECT_GT(highest, 6.f) << "jumps above the top of the ramp";
    ASSERT_GT(landed, 0.0);
    EXPECT_GT(ride.position().z, 250.f);
    EXPECT_NEAR(ride.position().x, 0.f, 0.05f);
    EXPECT_NEAR(ride.position().y, 0.f, 0.05f);
    EXPECT_NEAR(ride.roll(), 0.f, 0.1f);
    EXPECT_NEAR(ride.pitchUp(), 0.f, 0.1f);
    EXPECT_GT(ride.speed(), 115.f);
    EXPECT_FALSE(ride.rider().crashed);
}

TEST(MotorbikeControllerTest, EngineSoundRisesWithSpeedAndComesBackAfterBeingSilenced) {
    Ride ride;
    auto& sound = ride.world.component<eng::AudioSource>("/Bike/EngineSound");
    EXPECT_NEAR(sound.pitch, 0.8f, 0.01f) << "idling";
    EXPECT_NEAR(sound.volume, 0.4f, 0.01f);

    ride.hold("throttle");
    float lastPitch = sound.pitch;
    // These 4 s fall within the acceleration, where each half second must raise the pitch. More
    // rounds would run into the top speed, where the pitch levels off near 2.
    for (int i = 0; i < 8; ++i) {
        ride.ride(0.5);
        EXPECT_GT(sound.pitch, lastPitch + 0.01f);
        lastPitch = sound.pitch;
    }
    ride.ride(12.0);
    EXPECT_NEAR(sound.pitch, 2.f, 0.05f) << "at top speed";
    EXPECT_NEAR(sound.volume, 1.f, 0.03f);

    // Game code silences the vehicle: the next physics step sets the volume again...
    sound.volume = 0.f;
    ride.ride(1.0 / 60.0);
    EXPECT_GT(sound.volume, 0.9f);
    // ... but not while the game is paused.
    ride.world.engine().time().setTimeScale(0.f);
    sound.volume = 0.f;
    ride.ride(0.5);
    EXPECT_FLOAT_EQ(sound.volume, 0.f);
}

TEST(MotorbikeControllerTest, RevSoundTakesOverFromTheIdleSoundAsTheSpeedRises) {
    Ride::Options options;
    // Naming a second source makes the controller share the volume between the two; without it the
    // engine sound carries all of it, as in the test above.
    options.controller = {{"revSound", "/Bike/RevSound"}};
    Ride ride(options);
    auto& idle = ride.world.component<eng::AudioSource>("/Bike/EngineSound");
    auto& rev = ride.world.component<eng::AudioSource>("/Bike/RevSound");
    EXPECT_NEAR(idle.volume, 0.4f, 0.01f) << "standing: all idle";
    EXPECT_NEAR(rev.volume, 0.f, 0.01f);

    ride.hold("throttle");
    ride.ride(3.0);
    const float share = ride.speed() / 120.f;
    // Keeps the sample in the middle of the crossfade, where both sources must be clearly audible.
    ASSERT_GT(share, 0.2f);
    ASSERT_LT(share, 0.8f);
    EXPECT_FLOAT_EQ(rev.pitch, idle.pitch);
    // The volumes add up as the root of the sum of their squares, so the loudness does not dip
    // halfway. At half the top speed the total is 0.4 + 0.6 * 0.5 = 0.7; an even split would give
    // each source about 0.49, not 0.35.
    const float loudness = std::hypot(idle.volume, rev.volume);
    EXPECT_NEAR(loudness, 0.4f + 0.6f * share, 0.02f) << "the speed's volume, shared";
    EXPECT_GT(rev.volume, 0.1f);
    EXPECT_GT(idle.volume, 0.1f);

    ride.ride(12.0);
    EXPECT_NEAR(rev.volume, 1.f, 0.03f) << "top speed: all revs";
    EXPECT_NEAR(idle.volume, 0.f, 0.05f);
}

// The physics steps are the same at any frame rate, and so is the ride.
TEST(MotorbikeControllerTest, TheSameInputScriptEndsInTheSamePlaceAt30And120FramesPerSecond) {
    // Each line gives a time in seconds, an action and an input. The times fall on whole frames at
    // both rates (4.5 s is frame 135 at 30 and 540 at 120), so both runs get each change at the
    // same game time.
    const char* script = R"(0    press throttle
                            3    press left
                            4.5  release left
                            5    press right
                            5.5  release right
                            7    release throttle
                            7    press reverse
                            11   release reverse)";
    struct End {
        eng::Vec3 position;
        float heading;
    };
    // Builds a new Ride for each rate, so nothing carries over, and returns copies because the
    // world ends with the call.
    auto rideAt = [&](double fps) {
        Ride ride;
        std::istringstream in(script);
        eng::HeadlessRun run;
        run.framesPerSecond = fps;
        run.seconds = 12.0;
        run.actions = eng::parseInputScript(in, "ride.txt");
        eng::runHeadless(ride.world.engine(), run);
        return End{ride.position(), ride.controller().heading()};
    };
    const End slow = rideAt(30.0);
    const End fast = rideAt(120.0);
    // Two bikes that never moved would also agree, so the distance is checked first.
    EXPECT_GT(glm::length(slow.position), 80.f) << "it went somewhere";
    EXPECT_LT(glm::distance(slow.position, fast.position), 0.05f)
        << slow.position.x << "," << slow.position.z << " vs " << fast.position.x << "," << fast.position.z;
    EXPECT_NEAR(headingChange(slow.heading, fast.heading), 0.f, 0.1f);
}

// The game lands a flight by switching the bike on 15 m up, sinking fast and banked: the bike
// glides down, touches down no faster than a hard landing allows, upright, and rides on.
// Riding off a ledge is no landing: that fall is not held back.
TEST(MotorbikeControllerTest, EnabledInTheAirItGlidesDownAndTouchesDownUpright) {
    Ride ride;
    ride.controller().setEnabled(false);
    ride.bike().transform().setPosition({0.f, 15.f, 0.f});
    ride.bike().transform().setEulerAngles({-10.f, 0.f, 20.f}); // banked, as a flight leaves it
    ride.body().setVelocity({0.f, -10.f, 25.f});
    ride.world.frames(1);
    // The glide is decided in the act of enabling, from the state the bike is in at that moment:
    // no frame runs before the check below. The bike must therefore be off, moved into the air and
    // given its velocity first.
    ride.controller().setEnabled(true);
    ASSERT_TRUE(ride.controller().glidingDown());
    float touchdownSink = 0.f;
    for (int frame = 0; frame < 600 && !ride.controller().grounded(); ++frame) {
        // Read before the step, because the step that makes contact already changes the velocity;
        // the value kept is the sink rate just before touchdown.
        touchdownSink = -ride.body().velocity().y;
        ride.world.frames(1);
    }
    ASSERT_TRUE(ride.controller().grounded());
    // A free fall from 15 m that starts at 10 m/s would arrive at about sqrt(100 + 2 * 9.81 * 15)
    // = 20 m/s, so this bound shows that the glide held the bike back.
    EXPECT_LE(touchdownSink, 6.f);
    EXPECT_GT(touchdownSink, 3.f) << "still a landing, not a hover";
    EXPECT_NEAR(ride.roll(), 0.f, 5.f);
    EXPECT_NEAR(ride.pitchUp(), 0.f, 15.f);
    EXPECT_FALSE(ride.controller().glidingDown());
    ride.ride(1.0);
    EXPECT_NEAR(ride.position().y, 0.f, 0.1f) << "on its wheels";
    EXPECT_GT(ride.controller().forwardSpeed(), 10.f) << "riding on";
    EXPECT_NEAR(ride.roll(), 0.f, 1.f);
}

TEST(MotorbikeControllerTest, ALedgeIsNotALandingTheFallIsNotHeldBack) {
    Ride ride({.scenery = json::array({motorbike_test::road(30.f)})}); // ends at z = 80
    ride.hold("throttle");
    ride.ride(7.5);
    ASSERT_FALSE(ride.controller().grounded());
    EXPECT_FALSE(ride.controller().glidingDown());
    // Already beyond the 6 m/s a glide may touch down with. The controller was enabled on the
    // road, so leaving the ground later starts no glide.
    EXPECT_LT(ride.body().velocity().y, -10.f);
}

// A stick or trigger holds an input partly: half throttle settles at half the top speed, and
// a key pressed as well holds it fully.
TEST(MotorbikeControllerTest, AnInputHeldPartlyDrivesInProportion) {
    Ride ride;
    auto& input = ride.world.engine().input();
    input.setAmount("throttle", 0.5f);
    ride.ride(1.0);
    EXPECT_FLOAT_EQ(ride.controller().forwardThrottle, 0.5f);
    ride.ride(15.0);
    EXPECT_NEAR(ride.speed(), 60.f, 2.f) << "half of the 120 km/h top speed";

    input.setAmount("right", 0.25f);
    ride.ride(0.5);
    EXPECT_FLOAT_EQ(ride.controller().steerInput, 0.25f);
    // The partial amount of 0.25 is still set while the key goes down, so this checks which of the
    // two wins. Both are cleared again below, the key and the amount each by its own call.
    input.press("right");
    ride.ride(0.1);
    EXPECT_FLOAT_EQ(ride.controller().steerInput, 1.f) << "the key holds it fully";
    input.release("right");
    input.setAmount("right", 0.f);
    input.setAmount("throttle", 0.f);
    ride.ride(0.1);
    EXPECT_EQ(ride.controller().steerInput, 0.f);
    EXPECT_EQ(ride.controller().forwardThrottle, 0.f);
}
