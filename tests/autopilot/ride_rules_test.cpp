// The autopilot's handling rules: headings, corner and stopping speeds, the flight's turn and
// height, and how a part steer becomes held keys.
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/RideRules.hpp"
#include "autopilot/SteerPulse.hpp"

using namespace skyshift;

TEST(RideRulesTest, HeadingsCountFromPlusZTowardsPlusXAndBearingsWrap) {
    struct Case {
        eng::Vec3 to;
        float heading;
    };
    for (const Case& c : {Case{{0, 0, 10}, 0.f}, Case{{10, 0, 0}, 90.f}, Case{{0, 0, -10}, 180.f}, Case{{-10, 0, 0}, 270.f}})
        EXPECT_NEAR(ride::headingTo({0, 0, 0}, c.to), c.heading, 1e-3f) << c.to.x << "," << c.to.z;

    EXPECT_NEAR(ride::bearing(350.f, 10.f), 20.f, 1e-3f);   // right across north
    EXPECT_NEAR(ride::bearing(10.f, 350.f), -20.f, 1e-3f);  // left across north
    EXPECT_NEAR(ride::bearing(0.f, 180.f), 180.f, 1e-3f);
    EXPECT_NEAR(ride::bearing(90.f, 270.f + 1.f), -179.f, 1e-3f);
}

TEST(RideRulesTest, CornersAreRiddenNoFasterThanTheBikeCanTurnThem) {
    const ride::Handling bike; // 33 m/s, 60 degrees per second
    // Straight ahead: full speed; a point off to the side needs a tighter circle the closer it is.
    EXPECT_FLOAT_EQ(ride::cornerSpeed(bike, 50.f, 0.f), bike.topSpeed);
    const float near = ride::cornerSpeed(bike, 10.f, 45.f);
    const float far = ride::cornerSpeed(bike, 60.f, 45.f);
    EXPECT_LT(near, far);
    // At the speed chosen, the circle the bike turns on fits the circle through the point.
    for (const auto& [distance, off] : {std::pair{10.f, 45.f}, std::pair{30.f, 30.f}, std::pair{20.f, 80.f}}) {
        const float v = ride::cornerSpeed(bike, distance, off);
        const float turning = v / glm::radians(ride::turnRateAt(bike, v));
        const float needed = distance / (2.f * std::sin(glm::radians(off)));
        EXPECT_LE(turning, needed + 1e-3f) << distance << " m at " << off << " degrees";
    }
    // Behind the bike: slow, whatever the distance.
    EXPECT_LT(ride::cornerSpeed(bike, 200.f, 150.f), 6.f);
}

TEST(RideRulesTest, StopsPlannedOnHalfTheBrakeAndTheHandsNeverPressBoth) {
    const ride::Handling bike;
    EXPECT_FLOAT_EQ(ride::stoppingSpeed(bike, 0.f), 0.f);
    EXPECT_NEAR(ride::stoppingSpeed(bike, 24.f), std::sqrt(2.f * 6.f * 24.f), 1e-3f);

    struct Case {
        float speed, wanted;
        bool throttle, brake;
    };
    for (const Case& c : {Case{0, 10, true, false}, Case{9.8f, 10, false, false}, Case{12, 10, false, true}, Case{3, 0, false, true},
                          Case{1, 0, false, false}}) {
        const ride::Hands hands = ride::ride(c.speed, 0.f, c.wanted);
        EXPECT_EQ(hands.throttle, c.throttle) << c.speed << " for " << c.wanted;
        EXPECT_EQ(hands.brake, c.brake) << c.speed << " for " << c.wanted;
    }
    EXPECT_FLOAT_EQ(ride::ride(10, 90.f, 10).steer, 1.f);
    EXPECT_FLOAT_EQ(ride::ride(10, -5.f, 10).steer, -0.25f);
}

TEST(RideRulesTest, AFlightFliesPastAPointInsideItsTurningCircleInsteadOfCirclingIt) {
    // 25 m/s at 45 degrees per second turns on a circle of about 32 m.
    EXPECT_FLOAT_EQ(ride::flightSteer(25.f, 45.f, 20.f, 90.f), 0.f);   // close beside: fly on first
    EXPECT_FLOAT_EQ(ride::flightSteer(25.f, 45.f, 300.f, 90.f), 1.f);  // far: turn at once
    EXPECT_FLOAT_EQ(ride::flightSteer(25.f, 45.f, 300.f, -6.f), -0.5f);
    EXPECT_FLOAT_EQ(ride::flightSteer(25.f, 45.f, 20.f, 170.f), 1.f);  // right behind: turn round
}

TEST(RideRulesTest, TheHeightSliderClimbsBelowTheWantedHeightAndSinksAbove) {
    // Hover 20, 0.5 m/s per unit, at most 10 m/s: 0..40 spans the whole range.
    EXPECT_FLOAT_EQ(ride::heightSlider(40.f, 40.f, 20.f, 0.5f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(ride::heightSlider(0.f, 100.f, 20.f, 0.5f, 10.f), 40.f);
    EXPECT_FLOAT_EQ(ride::heightSlider(100.f, 0.f, 20.f, 0.5f, 10.f), 0.f);
    EXPECT_NEAR(ride::heightSlider(40.f, 45.f, 20.f, 0.5f, 10.f), 26.f, 1e-4f); // 3 m/s up
}

TEST(SteerPulseTest, APartSteerHoldsTheKeyOnThatShareOfTheFrames) {
    for (const float steer : {0.f, 0.25f, -0.5f, 0.8f, 1.f, -1.f}) {
        SteerPulse pulse;
        int right = 0, left = 0;
        for (int frame = 0; frame < 100; ++frame) {
            const auto key = pulse.next(steer);
            right += key == SteerPulse::Key::Right;
            left += key == SteerPulse::Key::Left;
        }
        EXPECT_NEAR(right - left, steer * 100.f, 1.f) << steer;
        EXPECT_TRUE(right == 0 || left == 0) << steer; // never both ways for one steer
    }
}
