/*
 * Rides the motorbike at walls and through landings to check when the rider is thrown, how long a
 * landing holds crashes off and which speed the animator is given. A crash takes more than 50
 * km/h, a wall on a layer that counts, and no landing within the last 5 s of game time. The
 * outcome is read from the rider component, the crash hooks, the crash sound, the place of the
 * rider object and the log, where one particular message marks the end of a hold-off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/looks/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/run/world_dump.hpp"
#include "fixtures/motorbike/motorbike_ride.hpp"

using motorbike_test::json;
using motorbike_test::Ride;

namespace {

// Compared as a whole string, so the spelling, the capitals and the trailing space must match the
// logged message exactly.
constexpr const char* kCrashOn = "crush is On Now ";

std::size_t crashOnLines(eng::Log& log) {
    // One such line is written when a hold-off runs out, so the count tells how many have ended; a
    // restarted hold-off adds only one.
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [](const eng::LogLine& line) {
        return line.level == eng::LogLevel::Information && line.message == kCrashOn;
    }));
}

// Also false when the component's reference no longer leads to an object. A rider nested deeper
// below the bike still counts as riding.
bool riderOnBike(Ride& ride) {
    const eng::GameObject* rider = ride.rider().rider.get();
    return rider && rider->isDescendantOf(ride.bike());
}

} // namespace

// Full throttle from a standstill towards a wall 60 m ahead: the bike passes 50 km/h after
// about 2 m and hits the wall at about 110 km/h, or at 40 km/h for the slow bike.
TEST(RiderAnimationTest, RidingIntoAWallThrowsTheRiderOnlyWhenItCounts) {
    struct Case {
        const char* name;
        const char* wallLayer;
        float topSpeed;     // km/h
        bool afterLanding;  // LandingSwitch() just before setting off
        // Without hooks nobody is told of the crash, so crashes() stays 0, but the rider must be
        // thrown all the same.
        bool withHooks;
        bool crashes;
    };
    const Case cases[] = {
        {"fast into a wall", "Default", 120.f, false, true, true},
        {"fast into a wall, no game hooks", "Default", 120.f, false, false, true},
        {"into a wall on the Props layer", "Props", 120.f, false, true, false},
        {"below 50 km/h", "Default", 40.f, false, true, false},
        {"within 5 s of a landing", "Default", 120.f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ride ride({.controller = {{"topSpeed", c.topSpeed}},
                   .scenery = json::array({motorbike_test::road(), motorbike_test::wall(60.f, c.wallLayer)}),
                   .withHooks = c.withHooks});
        auto& rider = ride.rider();
        auto& crashSound = ride.world.component<eng::AudioSource>("/Bike/CrashSound");
        eng::GameObject& riderObject = ride.world.object("/Bike/Rider");
        if (c.afterLanding) rider.LandingSwitch();
        // The six seconds count from here, whatever game time the setup has used. They must
        // outlast the 5 s hold-off for the landing case to see it end.
        const double setOff = ride.gameTime();

        ride.hold("throttle");
        float fastest = 0.f;
        // Stops on the very frame of the crash, so the checks on position, sound and rider below
        // see that moment before anything moves on.
        while (ride.gameTime() - setOff < 6.0 && !rider.crashed) {
            ride.world.frames(1);
            fastest = std::max(fastest, ride.speed());
        }
        if (!c.crashes) {
            EXPECT_FALSE(rider.crashed);
            EXPECT_EQ(ride.crashes(), 0u);
            EXPECT_TRUE(riderOnBike(ride));
            EXPECT_FALSE(crashSound.isPlaying());
            // The bike comes to rest at 60 - 0.5 - 0.95 = 58.55: the wall's centre, less half its
            // thickness, less the distance from the bike's origin to its front.
            EXPECT_NEAR(ride.position().z, 60.f - 0.5f - 0.95f, 0.3f) << "stopped by the wall, not by the kit";
            // A bike that never got going would pass the other checks for the wrong reason. The
            // fast one must have exceeded 100 km/h, the slow one 0.95 * 40 = 38 km/h.
            EXPECT_GT(fastest, c.topSpeed > 50.f ? 100.f : 0.95f * c.topSpeed) << "how fast it met the wall";
            if (c.afterLanding) {
                EXPECT_EQ(crashOnLines(ride.world.log()), 1u) << "the 5 s ran out while riding";
                ride.ride(3.0);
                EXPECT_FALSE(rider.crashed) << "standing at the wall is no crash";
            }
            continue;
        }
        ASSERT_TRUE(rider.crashed);
        // Together with the next check this puts the crash between z = 50 and 58.55, so the wall
        // is noticed less than 9 m ahead of contact.
        EXPECT_LT(ride.position().z, 60.f - 0.5f - 0.95f) << "seen before the bike touched the wall";
        EXPECT_GT(ride.position().z, 50.f);
        EXPECT_TRUE(crashSound.isPlaying());
        EXPECT_FALSE(riderOnBike(ride)) << "thrown off";
        EXPECT_LT(riderObject.transform().up().y, 0.2f) << "lying down";
        EXPECT_LT(riderObject.transform().position().y, 0.5f) << "on the ground";
        if (c.withHooks) {
            // An assertion that ends the test, because front() on an empty list is undefined.
            ASSERT_EQ(ride.crashes(), 1u);
            EXPECT_EQ(ride.hooks->crashes.front(), "/Bike");
        }
        ride.ride(3.0); // throttle still held, the bike at the wall
        EXPECT_EQ(ride.crashes(), c.withHooks ? 1u : 0u) << "told once";
        EXPECT_LT(ride.speed(), 5.f) << "nobody is on the throttle any more";
        EXPECT_EQ(ride.world.log().count(eng::LogLevel::Error), 0u);
    }
}

// A rider with a body of his own, off while he rides: thrown, he flies on and comes down.
TEST(RiderAnimationTest, ARagdollStandInGetsItsBodyAndFliesOffTheBike) {
    const json riderParts = json::array({{{"type", "Animator"}},
                                         {{"type", "Rigidbody"}, {"mass", 80}, {"enabled", false}},
                                         {{"type", "SphereCollider"}, {"radius", 0.3}}});
    Ride ride({.riderComponents = riderParts,
               .scenery = json::array({motorbike_test::road(), motorbike_test::wall(60.f)})});
    auto& riderBody = ride.world.component<eng::Rigidbody>("/Bike/Rider");
    eng::GameObject& riderObject = riderBody.gameObject();
    ride.hold("throttle");
    while (ride.gameTime() < 8.0 && !ride.rider().crashed) ride.world.frames(1);
    ASSERT_TRUE(ride.rider().crashed);
    EXPECT_FALSE(riderObject.isDescendantOf(ride.bike()));
    EXPECT_TRUE(riderBody.enabled());
    EXPECT_FALSE(riderBody.isKinematic());
    // 20 m/s is 72 km/h, well above the 50 km/h threshold and below the roughly 110 km/h at the
    // wall, so a rider dropped at rest fails here.
    EXPECT_GT(riderBody.velocity().z, 20.f) << "with the speed the bike had";
    ride.ride(3.0);
    EXPECT_LT(riderObject.transform().position().y, 1.f) << "came down";
    EXPECT_LT(riderObject.transform().position().z, 60.f) << "stopped by the wall, like the bike";
    EXPECT_EQ(ride.crashes(), 1u);
}

TEST(RiderAnimationTest, ALandingHoldsCrashesOffForFiveSecondsAndASecondLandingStartsThemAgain) {
    Ride ride;
    auto& rider = ride.rider();
    // Reads the remaining hold-off from the world dump, finding the bike by path and the component
    // by type, so the dumped field is tested along with the countdown. -1 means not found and
    // matches none of the expected values.
    auto suspension = [&] {
        const json dump = eng::dumpWorld(ride.world.engine());
        for (const auto& o : dump["objects"])
            if (o["path"] == "/Bike")
                for (const auto& c : o["components"])
                    if (c["type"] == "RiderAnimation") return c["fields"]["crashSuspension"].get<float>();
        return -1.f;
    };
    EXPECT_FLOAT_EQ(suspension(), 0.f);

    rider.LandingSwitch();
    ride.ride(3.0);
    EXPECT_NEAR(suspension(), 2.f, 0.05f) << "counting down in the dump";
    rider.LandingSwitch();
    // 3 + 4.9 = 7.9 s after the first landing, a countdown that had not been restarted would have
    // logged at 5 s. The 0.2 s that follow carry the new one past its own 5 s.
    ride.ride(4.9);
    EXPECT_EQ(crashOnLines(ride.world.log()), 0u) << "restarted at the second landing";
    ride.ride(0.2);
    EXPECT_EQ(crashOnLines(ride.world.log()), 1u);
    EXPECT_FLOAT_EQ(suspension(), 0.f);

    // Game time, not real time: paused, the 5 s do not pass.
    rider.LandingSwitch();
    ride.world.engine().time().setTimeScale(0.f);
    ride.ride(6.0);
    EXPECT_EQ(crashOnLines(ride.world.log()), 1u);
    ride.world.engine().time().setTimeScale(1.f);
    // The pause used up none of the countdown, so it takes the whole 5 s of running time, plus a
    // little, for the second line to appear.
    ride.ride(5.1);
    EXPECT_EQ(crashOnLines(ride.world.log()), 2u);
}

TEST(RiderAnimationTest, TheAnimatorsSpeedFollowsTheBikeExceptInFlight) {
    Ride ride;
    auto& animator = ride.world.component<eng::Animator>("/Bike/Rider");
    auto& rider = ride.rider();
    EXPECT_NEAR(animator.getFloat("speed"), 0.f, 0.01f);

    ride.hold("throttle");
    ride.ride(2.0);
    // 120 km/h is the top speed of a Ride built without options; halfway there, at 60 km/h, the
    // animator should get 0.5.
    const float share = ride.speed() / 120.f;
    ASSERT_GT(share, 0.3f);
    EXPECT_NEAR(animator.getFloat("speed"), share, 0.02f) << "a share of the top speed";

    rider.flying = true;
    ride.world.frames(1);
    // The share stays around 1 at most while riding, so 1.1 lets the animator tell flight from
    // riding at top speed.
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 1.1f);
    animator.setFloat("speed", 0.f); // something else writes it: the next frame sets it again
    ride.world.frames(1);
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 1.1f);

    // The throttle has been held throughout, so the speed has changed since share was taken and
    // the check below works it out afresh.
    rider.flying = false;
    ride.ride(0.5);
    EXPECT_NEAR(animator.getFloat("speed"), ride.speed() / 120.f, 0.02f);
}
