// Stars tell a good ride from a slow one: on every career level the slowest vehicle ridden by
// the autopilot at full throttle earns three stars, and the same ride with the throttle held at
// 60 % on the ground still finishes the level but earns fewer.
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <regex>

#include "common/career_levels.hpp"
#include "common/scripted_run.hpp"

using test::fieldsOf;
using test::isActive;

namespace {

struct Ride {
    bool complete = false;
    double seconds = 0;
    int stars = 0;     // the reward screen's star display
    int rated = 0;     // the stars the screen's log line names
    std::string trace; // what went wrong, for the failure message
};

Ride rideAt(int level, const std::string& throttle) {
    test::ScriptedRun run("hands_off.txt");
    // Long enough for a slow ride past the time limit, the screen's delay and the count-up.
    const double seconds = test::careerTimeLimit(level) + 60.0;
    const auto result = run.run(seconds, {"--autopilot", "--autopilot-throttle", throttle, "--set", "Mode=CareerMode", "--set",
                                          "LEVEL=" + std::to_string(level), "--set", "UNLOCKLEVEL=" + std::to_string(level),
                                          "--set", "SELECTEDPlayer=0"});
    Ride ride;
    if (result.exitCode != 0) {
        ride.trace = "exit " + std::to_string(result.exitCode) + ": " + result.err;
        return ride;
    }
    const std::regex line("autopilot: level " + std::to_string(level) + " \\([a-z0-9 ]+\\) vehicle 0: complete after ([0-9.]+) s");
    std::smatch m;
    if (!std::regex_search(result.err, m, line)) {
        ride.trace = "the level was not completed";
        return ride;
    }
    ride.complete = true;
    ride.seconds = std::stod(m[1]);
    const std::regex rated("level rated ([0-9]) stars");
    if (std::regex_search(result.err, m, rated)) ride.rated = std::stoi(m[1]);
    const auto& after = run.final();
    if (isActive(after, "/Screens/LevelComplete/Stars"))
        ride.stars = fieldsOf(after, "/Screens/LevelComplete/Stars", "StarDisplay")["starCount"].get<int>();
    return ride;
}

class RideStarsTest : public testing::TestWithParam<int> {};

} // namespace

TEST_P(RideStarsTest, FullThrottleEarnsThreeStarsAndSixtyPercentEarnsFewer) {
    const int level = GetParam();
    // The two rides are separate launches; they run side by side.
    auto slowRide = std::async(std::launch::async, [level] { return rideAt(level, "0.6"); });
    const Ride full = rideAt(level, "1");
    const Ride slow = slowRide.get();

    ASSERT_TRUE(full.complete) << "full throttle: " << full.trace;
    EXPECT_EQ(full.stars, 3) << "full throttle took " << full.seconds << " s";
    EXPECT_EQ(full.rated, full.stars);

    ASSERT_TRUE(slow.complete) << "60 % throttle: " << slow.trace;
    EXPECT_GT(slow.seconds, full.seconds);
    EXPECT_GE(slow.stars, 1);
    EXPECT_LT(slow.stars, 3) << "60 % throttle took " << slow.seconds << " s against " << full.seconds << " s at full throttle";
    EXPECT_EQ(slow.rated, slow.stars);
}

INSTANTIATE_TEST_SUITE_P(EveryCareerLevel, RideStarsTest, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
