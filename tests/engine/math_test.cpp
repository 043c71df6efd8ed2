// Euler angles as designers write them in scene files and read them back from objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/math.hpp"

namespace {

// The shorter way round: 350 and 10 differ by 340, which gives 20. Without this, 359.99 read back
// as 0 would look like a large error.
float angleBetween(float a, float b) { // degrees, ignoring whole turns
    const float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// factor 2. Its sign is dropped because q and -q are the same rotation, and it is capped at 1
// because rounding can push it just above, where acos gives NaN.
float rotationDifference(eng::Quat a, eng::Quat b) { // degrees of the turn from one to the other
    const float dot = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.f * std::acos(dot));
}

std::string text(eng::Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

TEST(EulerTest, AnglesTurnAboutTheWorldAxesRollThenPitchThenYaw) {
    struct Case {
        eng::Vec3 degrees, local, world;
    };
    // The two cases with two angles pin down the order. With {0, 90, 90}, roll takes right to up
    // and yaw leaves it there; yaw first would turn right to backward, which roll does not move.
    const Case cases[] = {
        {{0, 90, 0}, eng::kForward, eng::kRight},        // yaw turns forward to the right
        {{90, 0, 0}, eng::kForward, -eng::kUp},          // pitch lowers the nose
        {{0, 0, 90}, eng::kRight, eng::kUp},             // roll raises the right side
        {{0, 90, 90}, eng::kRight, eng::kUp},            // roll first, then yaw
        {{90, 90, 0}, eng::kForward, -eng::kUp},         // pitch first, then yaw
        {{0, -90, 0}, eng::kForward, -eng::kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.degrees));
        const eng::Vec3 got = eng::fromEulerDegrees(c.degrees) * c.local;
        EXPECT_NEAR(glm::distance(got, c.world), 0.f, 1e-5f) << text(got);
    }
}

TEST(EulerTest, AnglesRoundTripThroughARotation) {
    // Angles as read back: pitch within [0, 90] or [270, 360), the others within [0, 360).
    const eng::Vec3 cases[] = {
        {0, 0, 0},      {30, 0, 0},     {0, 45, 0},     {0, 0, 60},     {10, 20, 30},   {350, 200, 100},
        {45, 135, 225}, {300, 10, 350}, {80, 10, 30},   {88, 10, 30},   {89, 250, 30},  {89.5f, 10, 30},
        {89.9f, 10, 30}, {271, 300, 15}, {270.5f, 45, 120}, {0.01f, 359.99f, 0.01f},
    };
    for (const eng::Vec3& angles : cases) {
        SCOPED_TRACE(text(angles));
        const eng::Quat q = eng::fromEulerDegrees(angles);
        const eng::Vec3 back = eng::toEulerDegrees(q);
        // Matching rotations alone would not be enough, since different angles can give the same
        // one: {100, 0, 0} equals {80, 180, 180}. The angles are therefore compared one by one as
        // well.
        EXPECT_LT(rotationDifference(eng::fromEulerDegrees(back), q), 0.01f) << text(back);
        EXPECT_LT(angleBetween(back.x, angles.x), 0.01f) << text(back);
        EXPECT_LT(angleBetween(back.y, angles.y), 0.01f) << text(back);
        EXPECT_LT(angleBetween(back.z, angles.z), 0.01f) << text(back);
        // angleBetween ignores whole turns and would accept -10 for 350, so the range needs its
        // own check.
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.f);
            EXPECT_LT(a, 360.f);
        }
    }
}

// At these pitches yaw and roll turn about the same vertical axis, so only their combination can
// be recovered. Looking down it is yaw minus roll, so {90, 40, 30} reads back as {90, 10, 0};
// looking up it is their sum, so {270, 40, 30} gives {270, 70, 0}.
TEST(EulerTest, StraightUpOrDownKeepsTheRotationAndFoldsRollIntoYaw) {
    const eng::Vec3 cases[] = {{90, 40, 0}, {90, 40, 30}, {270, 40, 30}, {90, 0, 180}, {270, 350, 350}};
    for (const eng::Vec3& angles : cases) {
        SCOPED_TRACE(text(angles));
        const eng::Quat q = eng::fromEulerDegrees(angles);
        const eng::Vec3 back = eng::toEulerDegrees(q);
        // Yaw is covered by this check alone, because it has absorbed the roll and no longer
        // equals the given one.
        EXPECT_LT(rotationDifference(eng::fromEulerDegrees(back), q), 0.01f) << text(back);
        EXPECT_LT(angleBetween(back.x, angles.x), 0.01f) << text(back);
        EXPECT_FLOAT_EQ(back.z, 0.f);
    }
}

TEST(EulerTest, DegreesAreNormalizedIntoOneTurn) {
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {-0.f, 0.f},    {-90.f, 270.f}, {360.f, 0.f},
                                             {720.5f, 0.5f}, {-360.f, 0.f}, {359.5f, 359.5f}, {-1e-6f, 0.f}};
    // In the last case, adding 360 to -1e-6 rounds to exactly 360 in a float, which lies outside
    // the turn, so 0 is expected.
    for (const auto& [given, expected] : cases) {
        const float got = eng::normalizeDegrees(given);
        EXPECT_FLOAT_EQ(got, expected) << given;
        // The comparison above treats -0 and 0 as equal, so the sign is checked separately.
        EXPECT_FALSE(std::signbit(got)) << given;
    }
}
