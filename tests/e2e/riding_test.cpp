// The motorbike ridden headless through input scripts: speed, turning, braking, crashes.
#include <gtest/gtest.h>

#include <cmath>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;

namespace {

using test::kBike;

using test::positionAt;

// The second rotation component is the heading in degrees. It can wrap round at a full turn, so
// differences need reducing before they are compared.
double yawAt(const json& dump) { return objectIn(dump, kBike)["rotation"][1].get<double>(); }

bool crashed(const json& dump) { return fieldsOf(dump, kBike, "RiderAnimation")["crashed"].get<bool>(); }

bool loggedMessage(const json& dump, const std::string& message) {
    for (const auto& line : dump["log"])
        if (line["message"] == message) return true;
    return false;
}

} // namespace

TEST(RidingTest, ThrottleReachesTopSpeedLeftTurnsAndReverseStops) {
    test::ScriptedRun run("ride.txt");
    for (double t : {0.45, 11.0, 12.0, 13.5, 14.0, 21.0, 22.0}) run.snapshotAt(t);
    const auto result = run.run(22.5, {"--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const double topSpeed = fieldsOf(run.at(11.0), kBike, "MotorbikeController")["topSpeed"].get<double>() / 3.6;
    const double speed = glm::length(positionAt(run.at(12.0)) - positionAt(run.at(11.0)));
    EXPECT_NEAR(speed, topSpeed, topSpeed * 0.05) << "m/s along the road at full throttle";
    EXPECT_NEAR(positionAt(run.at(12.0)).y, 0.0, 0.2) << "on the road";

    const double turned = yawAt(run.at(14.0)) - yawAt(run.at(12.0));
    EXPECT_LT(std::remainder(turned, 360.0), -20.0) << "left turns the heading towards -X";

    const double creeping = glm::length(positionAt(run.at(22.0)) - positionAt(run.at(21.0)));
    EXPECT_LT(creeping, 20.0 / 3.6 + 0.5) << "stopped, then backing at no more than reverse speed";
    EXPECT_GT(creeping, 0.5);

    // The rider folds over the tank at top speed, leans into the left turn and sits up again
    // when slow (torso pitch and roll in degrees).
    auto torso = [&](double t, int axis) {
        return std::remainder(objectIn(run.at(t), kBike + "/Rider/LookTorso")["rotation"][axis].get<double>(), 360.0);
    };
    EXPECT_GT(torso(11.0, 0), 8.0);
    EXPECT_NEAR(torso(11.0, 2), 0.0, 0.5);
    EXPECT_GT(torso(13.5, 2), 5.0) << "leaning left, the top of the body towards -X";
    EXPECT_LT(torso(22.0, 0), torso(11.0, 0) - 4.0);
    // The legs: the left foot comes off its peg at a standstill, the knee on the inside of the
    // turn opens out, and at speed both stay on the pegs.
    auto leg = [&](const char* side, double t, int axis) {
        return std::remainder(objectIn(run.at(t), kBike + "/Rider/LookLeg" + side)["rotation"][axis].get<double>(), 360.0);
    };
    EXPECT_GT(leg("Left", 0.45, 0), 15.0) << "standing: the left foot down";
    EXPECT_NEAR(leg("Right", 0.45, 0), 0.0, 0.5);
    EXPECT_NEAR(leg("Left", 11.0, 0), 0.0, 0.5) << "riding: on the pegs";
    EXPECT_GT(leg("Left", 13.5, 2) - leg("Right", 13.5, 2), 5.0) << "the left knee out in the left turn, beyond the bike's lean";
}

TEST(RidingTest, SameRideAtThirtyAndAHundredTwentyFramesPerSecondEndsInTheSamePlace) {
    test::ScriptedRun slow("ride.txt"), fast("ride.txt");
    ASSERT_EQ(slow.run(15.0, {"--set", "Mode=free", "--fps", "30"}).exitCode, 0);
    ASSERT_EQ(fast.run(15.0, {"--set", "Mode=free", "--fps", "120"}).exitCode, 0);
    // The same script and the same 15 s at a fourfold difference in frame rate may move the end
    // point by less than half a metre.
    EXPECT_LT(glm::length(positionAt(slow.final()) - positionAt(fast.final())), 0.5);
}

TEST(RidingTest, CrashAtSpeedFailsTheLevelTwoSecondsLater) {
    test::ScriptedRun run("crash.txt");
    run.snapshotsEvery(6.0, 14.0, 0.05);
    const auto result = run.run(14.0, {"--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::optional<double> crash;
    for (const auto& [t, d] : run.snapshots())
        if (!crash && crashed(d)) crash = t;
    ASSERT_TRUE(crash);
    // Sparks fly once, at the crash; the dust the wheel threw on the sand dies with the speed.
    auto sparks = [&](double t) { return fieldsOf(run.at(t), kBike + "/Effects/Sparks", "ParticleSystem")["bursts"].get<int>(); };
    auto dust = [&](double t) { return fieldsOf(run.at(t), kBike + "/Effects/Dust", "ParticleSystem")["emitting"].get<bool>(); };
    EXPECT_EQ(sparks(*crash - 0.05), 0);
    EXPECT_EQ(sparks(*crash), 1);
    EXPECT_EQ(sparks(13.95), 1);
    EXPECT_TRUE(dust(*crash - 0.05)) << "at full speed over the desert";
    EXPECT_FALSE(dust(13.95)) << "the riderless bike has stopped";
    EXPECT_FALSE(isActive(run.at(std::round((*crash + 1.9) * 20) / 20), "/Screens/LevelFailed"));
    const json& failed = run.at(std::round((*crash + 2.1) * 20) / 20);
    EXPECT_TRUE(isActive(failed, "/Screens/LevelFailed"));
    EXPECT_EQ(failed["timeScale"], 0.0);
    EXPECT_EQ(failed["texts"]["/Screens/LevelFailed/Reason"], "You crashed at speed.") << "the screen says what happened";
    // The vehicle was silenced at the crash; only the engine's idle and rev loops, which the
    // riderless bike's controller keeps setting while the game runs, may be heard again.
    const json controller = fieldsOf(failed, kBike, "MotorbikeController");
    const std::string engineSound = controller["engineSound"], revSound = controller.value("revSound", "");
    for (const auto& [path, source] : test::activeAudioSources(failed, kBike)) {
        if (path == engineSound || path == revSound) continue;
        EXPECT_EQ(source["volume"], 0.0) << path;
    }
}

TEST(RidingTest, NoCrashWithinFiveSecondsOfALandingNorThroughProps) {
    test::ScriptedRun afterLanding("crash_after_landing.txt"), props("prop_fence.txt");
    ASSERT_EQ(afterLanding.run(13.0, {"--set", "Mode=free"}).exitCode, 0);
    ASSERT_EQ(props.run(13.0, {"--set", "Mode=free"}).exitCode, 0);
    EXPECT_FALSE(crashed(afterLanding.final()));
    EXPECT_TRUE(loggedMessage(afterLanding.final(), "crush is On Now "));
    EXPECT_FALSE(isActive(afterLanding.final(), "/Screens/LevelFailed"));
    EXPECT_FALSE(crashed(props.final()));
    EXPECT_NEAR(positionAt(props.final()).z, 199.0, 1.0) << "rode into the fence";
    EXPECT_FALSE(isActive(props.final(), "/Screens/LevelFailed"));
}
