// How a level ends, as a player meets it: the first end screen wins, a reward once earned is
// paid, and every level number beyond the ten plays a layout that can be finished.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::prefOf;

namespace {

const std::string kComplete = "/Screens/LevelComplete";
const std::string kFailed = "/Screens/LevelFailed";

using test::progressionCount;

// Makes one script line, the time written with six decimals: at(1.5, "press throttle") gives
// "1.500000 press throttle".
std::string at(double t, const std::string& action) { return std::to_string(t) + " " + action; }

// When the rider of the wall ride (crash.txt's: across the free-ride map into the wall) falls off.
std::optional<double> crashTime() {
    // The moment is measured in a run of its own, so the cases stay right when the vehicle's
    // handling changes. With snapshots 0.05 s apart the result may be late by up to that much.
    test::ScriptedRun scout("crash.txt");
    scout.snapshotsEvery(1.0, 14.0, 0.05);
    // A run that failed and a ride without a crash both give nullopt; the caller stops on either.
    if (scout.run(14.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1"}).exitCode != 0) return std::nullopt;
    for (const auto& [t, dump] : scout.snapshots())
        if (fieldsOf(dump, "/Bike0", "RiderAnimation")["crashed"].get<bool>()) return t;
    return std::nullopt;
}

// The name becomes part of the test's name, so it must be unique among the cases and made of
// letters and digits only. The other text appears in failure messages.
struct Ending {
    const char* name;
    const char* what; // that happens around the completion
    // The script's lines, given the moment of the crash of the wall ride.
    std::vector<std::string> (*lines)(double crash);
    // True makes the test measure the crash first. Otherwise the lines are built with a crash time
    // of 0.0, which those cases ignore.
    bool crashes = false;
};

// Calls the screen directly, so the completion comes at a chosen moment and needs no ride to the
// finish.
const std::string kCompleteNow = "call /Screens UIManagerObject ShowLevelComplete";
// Has to stay the same ride as crash.txt: the crash is timed on that script and the time is then
// used with these lines. A change to only one of them would put the completion at the wrong
// moment.
const std::string kWallRide[] = {"0.5 teleport /Bike0 -250 0.05 0", "0.6 press throttle"};

// The lambdas capture nothing, so they fit the plain function pointer. For a crash at 8.0 s,
// CrashAfter completes the level at 7.7 s and CrashBefore at 8.5 s, on either side of the fall.
const Ending kEndings[] = {
    {"WaterAfter", "the bike drops into the pond just after the complete screen shows",
     [](double) { return std::vector<std::string>{at(1.0, kCompleteNow), at(1.5, "teleport /Bike0 40 0.5 80")}; }},
    {"FallAfter", "the bike falls below the map just after the complete screen shows",
     [](double) { return std::vector<std::string>{at(1.0, kCompleteNow), at(1.5, "teleport /Bike0 0 -60 20")}; }},
    {"CrashAfter", "the rider crashes at speed just after the complete screen shows",
     [](double crash) { return std::vector<std::string>{kWallRide[0], kWallRide[1], at(crash - 0.3, kCompleteNow)}; }, true},
    {"CrashBefore", "the rider crashed, and the complete screen shows before the failure is due",
     [](double crash) { return std::vector<std::string>{kWallRide[0], kWallRide[1], at(crash + 0.5, kCompleteNow)}; }, true},
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Ending& e, std::ostream* out) { *out << e.what; }

class LevelEndTest : public testing::TestWithParam<Ending> {};

} // namespace

TEST_P(LevelEndTest, OnceTheCompleteScreenShowsTheLevelCannotFailAndTheRewardIsPaid) {
    const Ending& ending = GetParam();
    double crash = 0.0;
    if (ending.crashes) {
        const auto t = crashTime();
        ASSERT_TRUE(t) << "the wall ride never crashes";
        crash = *t;
    }
    test::ScriptedRun run("after_complete.txt");
    for (const auto& line : ending.lines(crash)) run.addLine(line);
    // Leaves five seconds after the latest possible completion for the count-up to finish. Without
    // a crash the run ends at 6.0 s; with one at 8.0 s it ends at 13.5 s.
    const double end = std::max(1.0, crash + 0.5) + 5.0;
    run.snapshotsEvery(0.1, end - 0.1, 0.05);
    const auto result = run.run(end, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=40"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::optional<double> shown;
    for (const auto& [t, dump] : run.snapshots()) {
        if (!shown && isActive(dump, kComplete)) shown = t;
        // Checked on every snapshot, also those before the completion, so a failed screen that
        // shows only briefly is caught as well.
        ASSERT_FALSE(isActive(dump, kFailed)) << ending.what << ": the failed screen at " << t;
    }
    ASSERT_TRUE(shown);
    if (ending.crashes) {
        // Makes sure the crash really took place in this run; without it the case would pass
        // without testing anything.
        EXPECT_TRUE(fieldsOf(run.final(), "/Bike0", "RiderAnimation")["crashed"].get<bool>()) << "the rider fell";
    }

    const json& done = run.final();
    EXPECT_TRUE(isActive(done, kComplete));
    EXPECT_TRUE(isActive(done, kComplete + "/Buttons")) << "the count-up finished";
    EXPECT_EQ(done["timeScale"], 1.0);
    const json& manager = fieldsOf(done, "/LevelManager", "LevelManger");
    // The reward is read from the manager's own table with its current level as the index, so new
    // amounts in the level data need no change here.
    const int reward = manager["reward"][manager["currentLevel"].get<std::size_t>()];
    EXPECT_EQ(done["texts"][kComplete + "/Reward"], std::to_string(reward));
    // Counts from the coins stored when the screen first showed and not from the 40 set at the
    // start, so coins picked up on the way do not disturb the sum.
    EXPECT_EQ(prefOf(done, "COINSEARNED"), prefOf(run.at(*shown), "COINSEARNED").get<int>() + reward) << "the reward is paid";
    EXPECT_EQ(progressionCount(run, "complete"), 1);
    EXPECT_EQ(progressionCount(run, "fail"), 0) << "no failure is reported after the completion";
}

INSTANTIATE_TEST_SUITE_P(Endings, LevelEndTest, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// Level numbers 11 to 21 are not offered in the menu but can be stored; each replays one of the
// ten layouts, and the autopilot finishes it as it finishes the ten.
class LevelBeyondTenTest : public testing::TestWithParam<int> {};

TEST_P(LevelBeyondTenTest, ReplaysALayoutThatTheAutopilotCompletes) {
    const int level = GetParam();
    test::ScriptedRun run("hands_off.txt");
    // The level is also set as unlocked, since it lies beyond the ten, and the purse starts empty
    // so that any coins at the end were earned in this run.
    const auto result = run.run(260.0, {"--autopilot", "--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level),
                                        "--set", "UNLOCKLEVEL=" + std::to_string(level), "--set", "COINSEARNED=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The ten layouts repeat: level 11 gives (11 - 1) % 10 + 1 = 1, level 20 gives 10 and level 21
    // gives 1 again. Without the shift by one, level 20 would ask for Level0.
    const std::string layout = "/Levels/Level" + std::to_string((level - 1) % 10 + 1);
    EXPECT_TRUE(isActive(run.final(), layout));
    EXPECT_TRUE(isActive(run.final(), kComplete)) << "level " << level << " on " << layout << " never completes";
    EXPECT_TRUE(isActive(run.final(), kComplete + "/Buttons"));
    EXPECT_GT(prefOf(run.final(), "COINSEARNED").get<int>(), 0);
    EXPECT_EQ(progressionCount(run, "complete"), 1);
}

// The end of Range is exclusive, so 22 makes 21 the last level tested.
INSTANTIATE_TEST_SUITE_P(LevelNumbers, LevelBeyondTenTest, testing::Range(11, 22),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
