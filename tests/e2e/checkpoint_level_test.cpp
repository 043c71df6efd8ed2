// A checkpoint level played to its end and its reward screen, through the real game.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "common/career_levels.hpp"
#include "common/run_reading.hpp"
#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;
using test::prefOf;

namespace {

const std::string kGatesRoute = "/Levels/Level1/Checkpoints";
// CheckpointId counts from 0, so a value equal to kGates means that the last gate has been passed.
constexpr int kGates = 2; // up the first road
using test::kCompleteScreen;

using test::progressionCount;

using test::firstTime;



// The starting balance of 40 enters the sums below: 120 before the reward, 245 after it, and 80
// picked up on the course.
std::vector<std::string> careerLevel1 = {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "UNLOCKLEVEL=1",
                                         "--set", "COINSEARNED=40"};

} // namespace

TEST(CheckpointLevelTest, ArrowLeadsGateByGateAndTheLastCompletesTheLevelTwoSecondsLater) {
    test::ScriptedRun run("checkpoint_level.txt");
    // Half-second snapshots are enough to follow the gates. From 20.55 s on they come every 0.05
    // s, because the delay before the complete screen and the payment of the reward are timed from
    // them.
    run.snapshotsEvery(0.5, 20.5, 0.5);
    run.snapshotsEvery(20.55, 26.9, 0.05);
    const auto result = run.run(26.95, careerLevel1);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // Only the current gate is active, and the arrow points at it, in order.
    std::vector<std::string> targets;
    for (const auto& [t, dump] : run.snapshots()) {
        const int id = fieldsOf(dump, kGatesRoute, "CheckpointController")["CheckpointId"];
        // Past the last gate there is no Gate3 for the arrow to point at, so the walk through the
        // snapshots ends here.
        if (id >= kGates) break;
        const std::string current = kGatesRoute + "/Gate" + std::to_string(id + 1);
        ASSERT_EQ(fieldsOf(dump, "/Bike0/Arrow", "LookAt")["target"], current) << t;
        // Id 0 stands for Gate1, so exactly the gate numbered id + 1 may be active and the others
        // must be off.
        for (int g = 1; g <= kGates; ++g)
            ASSERT_EQ(isActive(dump, kGatesRoute + "/Gate" + std::to_string(g)), g == id + 1) << t << " gate " << g;
        // A gate is noted when it differs from the one before, which reduces many snapshots to one
        // entry per leg.
        if (targets.empty() || targets.back() != current) targets.push_back(current);
        // The HUD counts the gates passed of all and tells how far the next one is.
        const std::string progress = dump["texts"]["/HUD/Progress"];
        const std::string counted = "Checkpoints " + std::to_string(id) + "/" + std::to_string(kGates) + " \u00b7 ";
        // Searching backwards from position 0 can match nowhere but at the start, which makes this
        // a prefix test.
        ASSERT_EQ(progress.rfind(counted, 0), 0u) << t << ": " << progress;
        // The distance follows the counter directly; stod reads the number and stops at whatever
        // text comes after it.
        EXPECT_NEAR(std::stod(progress.substr(counted.size())), glm::distance(test::positionAt(dump), test::positionAt(dump, current)), 1.0)
            << t << ": " << progress;
    }
    EXPECT_EQ(targets, (std::vector<std::string>{kGatesRoute + "/Gate1", kGatesRoute + "/Gate2"}));

    const auto passedAll = firstTime(run, [](const json& d) {
        return fieldsOf(d, kGatesRoute, "CheckpointController")["CheckpointId"] == kGates;
    });
    ASSERT_TRUE(passedAll);
    EXPECT_FALSE(isActive(run.at(*passedAll), "/Bike0/Arrow"));
    const auto shown = firstTime(run, [](const json& d) { return isActive(d, kCompleteScreen); });
    ASSERT_TRUE(shown);
    // Each moment is seen up to one 0.05 s snapshot late, so their difference can be off by as
    // much; the extra 0.001 absorbs rounding.
    EXPECT_NEAR(*shown - *passedAll, 2.0, 0.051);
    EXPECT_EQ(run.at(*shown)["timeScale"], 1.0);
    EXPECT_EQ(prefOf(run.at(*shown), "UNLOCKLEVEL"), 2);
    EXPECT_EQ(progressionCount(run, "complete"), 1);

    // 125 coins in 20 steps of 6, 0.05 s apart from 1.5 s on, the rest with the last display;
    // the balance and the buttons follow at 1.5 + 20 x 0.05 s.
    const double paid = *shown + 2.5;
    // At 1.75 s the count is about five steps in, near 30 of 125. The checks accept any multiple
    // of 6 strictly between the ends, so a step more or less does not matter.
    const json& counting = run.at(*shown + 1.75);
    const int midway = std::stoi(counting["texts"][kCompleteScreen + "/Reward"].get<std::string>());
    EXPECT_EQ(midway % 6, 0);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 125);
    // While the display counts up, the balance stays as it was; the 125 coins are added in one go
    // at the end, 120 + 125 = 245.
    EXPECT_EQ(prefOf(run.at(paid - 0.1), "COINSEARNED"), 120); // 40 + three coins and a ring on the way
    EXPECT_FALSE(isActive(run.at(paid - 0.1), kCompleteScreen + "/Buttons"));
    EXPECT_EQ(prefOf(run.at(paid + 0.1), "COINSEARNED"), 245);
    EXPECT_TRUE(isActive(run.at(paid + 0.1), kCompleteScreen + "/Buttons"));
    EXPECT_EQ(run.at(paid + 0.1)["texts"][kCompleteScreen + "/Reward"], "125");

    // A quick ride earns three stars, revealed from 0.5 s on.
    EXPECT_FALSE(isActive(run.at(*shown + 0.4), kCompleteScreen + "/Stars"));
    EXPECT_TRUE(isActive(run.at(*shown + 0.6), kCompleteScreen + "/Stars"));
    EXPECT_EQ(fieldsOf(run.at(paid + 0.1), kCompleteScreen + "/Stars", "StarDisplay")["starCount"], 3);
    EXPECT_EQ(prefOf(run.at(paid + 0.1), "BestStars1"), 3) << "the level's best is kept";
    EXPECT_FALSE(isActive(run.at(paid + 0.1), "/Screens/CareerDone")) << "the career goes on after level 1";
}

TEST(CheckpointLevelTest, NextStoresTheFollowingLevelAndReloadsTheGameplayScene) {
    test::ScriptedRun run("checkpoint_level.txt");
    // The same script as in the test above, run on to 28 s instead of 26.95 s so that the reload
    // is over by the final dump.
    const auto result = run.run(28.0, careerLevel1);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& after = run.final();
    EXPECT_EQ(after["scene"], "For AI Testing");
    EXPECT_EQ(prefOf(after, "LEVEL"), 2);
    EXPECT_TRUE(isActive(after, "/Levels/Level2"));
    EXPECT_FALSE(isActive(after, "/Levels/Level1"));
    // The scene has the same name before and after, so the reload shows in the level number, the
    // active level and this second start event.
    EXPECT_EQ(progressionCount(run, "start"), 2);
}

TEST(CheckpointLevelTest, ReplayKeepsTheLevelAndReloadsIt) {
    test::ScriptedRun run("checkpoint_replay.txt");
    const auto result = run.run(28.0, careerLevel1);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& after = run.final();
    EXPECT_EQ(prefOf(after, "LEVEL"), 1);
    EXPECT_TRUE(isActive(after, "/Levels/Level1"));
    // Gate1 was switched off once the rider had passed it; finding it active again shows that the
    // course begins anew.
    EXPECT_TRUE(isActive(after, kGatesRoute + "/Gate1"));
    EXPECT_EQ(prefOf(after, "COINSEARNED"), 245);
    EXPECT_EQ(prefOf(after, "BestCoins1"), 245 - 40 - 125) << "the coins picked up on the course, not the reward";
    EXPECT_EQ(prefOf(after, "BestStars1"), 3);
    EXPECT_EQ(progressionCount(run, "start"), 2);
}

TEST(CheckpointLevelTest, LevelTenEndsTheCareerWithItsStarsAndOffersReplayAndFreeRide) {
    // Stars kept from earlier levels, a worse one than level 5 earned before kept as it was.
    const std::vector<std::string> career = {"--set", "Mode=CareerMode", "--set", "LEVEL=10", "--set", "UNLOCKLEVEL=12",
                                             "--set", "COINSEARNED=0", "--set", "BestStars1=3", "--set", "BestStars5=2",
                                             "--set", "BestStars10=1"};
    test::ScriptedRun run("complete_last_level.txt");
    // The two snapshots lie on either side of the payment: at 3.3 s the career screen must still
    // be hidden, at 3.9 s it must be up.
    run.snapshotAt(3.3);
    run.snapshotAt(3.9);
    const auto result = run.run(5.0, career);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(isActive(run.at(3.3), "/Screens/CareerDone")) << "not before the reward is paid";
    const json& paid = run.at(3.9);
    EXPECT_TRUE(isActive(paid, kCompleteScreen + "/Buttons"));
    EXPECT_FALSE(isActive(paid, kCompleteScreen + "/Buttons/Next")) << "no level after the last";
    EXPECT_EQ(prefOf(paid, "UNLOCKLEVEL"), 12);
    // The balance began at 0, so all 325 coins were earned in this run.
    EXPECT_EQ(prefOf(paid, "COINSEARNED"), 325);
    EXPECT_EQ(prefOf(paid, "BestStars10"), 3) << "a better ride replaces the level's best";
    EXPECT_TRUE(isActive(paid, "/Screens/CareerDone"));
    EXPECT_EQ(paid["texts"]["/Screens/CareerDone/Title"], "CAREER COMPLETE");
    // Level 1 brings 3 stars, level 5 brings 2 and level 10 now 3 instead of 1, which makes 8; ten
    // levels of three stars make 30. With the old result of level 10 the sum would be 6.
    EXPECT_EQ(paid["texts"]["/Screens/CareerDone/Stars"], "8 of 30 stars");
    EXPECT_TRUE(fieldsOf(paid, "/Screens/CareerDone", "AudioSource")["playing"].get<bool>()) << "its fanfare";
    EXPECT_EQ(prefOf(run.final(), "LEVEL"), 10) << "REPLAY LEVEL 10 plays it again";
    EXPECT_TRUE(isActive(run.final(), "/Levels/Level10"));

    // A second run from the same stored values takes the other way out of the career screen.
    test::ScriptedRun freeRide("career_free_ride.txt");
    ASSERT_EQ(freeRide.run(5.0, career).exitCode, 0);
    EXPECT_EQ(prefOf(freeRide.final(), "Mode"), "free") << "FREE RIDE opens the open map";
    EXPECT_FALSE(isActive(freeRide.final(), "/Levels/Level10"));
}

TEST(CheckpointLevelTest, TheCountdownLeavesACarefulRiderAMarginAndRunsOutOnADawdler) {
    const int limit = test::careerTimeLimit(1);
    // A limit of zero would make the bounds below meaningless, so the test stops here in that
    // case.
    ASSERT_GT(limit, 0);
    const struct {
        const char* script;
        bool inTime;
    } rides[] = {{"level1_careful.txt", true}, {"level1_dawdling.txt", false}};
    for (const auto& ride : rides) {
        SCOPED_TRACE(ride.script);
        test::ScriptedRun run(ride.script);
        // Long enough for the dawdler to reach the last gate well after the time ran out.
        const double seconds = 1.5 * limit + 10.0;
        run.snapshotsEvery(0.5, seconds, 0.5);
        const auto result = run.run(seconds, careerLevel1);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto passedAll = firstTime(run, [](const json& d) {
            return fieldsOf(d, kGatesRoute, "CheckpointController")["CheckpointId"] == kGates;
        });
        const auto timeUp = firstTime(run, [](const json& d) { return isActive(d, "/HUD/TimeUp"); });
        // Both riders have to reach the last gate. For the dawdler this means that riding on is
        // still possible after the time is up, and it gives the moment to compare with.
        ASSERT_TRUE(passedAll) << "the rider never reached the last gate";
        if (ride.inTime) {
            // The message is evaluated only when the check fails, that is when timeUp holds a
            // value, so reading it here does not touch an empty optional.
            EXPECT_FALSE(timeUp) << "the time ran out at " << *timeUp << " s";
            EXPECT_LT(*passedAll, 0.75 * limit) << "a careful ride keeps a quarter of the time in hand";
        } else {
            ASSERT_TRUE(timeUp) << "the dawdler passed the last gate at " << *passedAll << " s with time to spare";
            // The order matters, not just that the time ran out: it has to do so before the last
            // gate is passed.
            EXPECT_LT(*timeUp, *passedAll);
        }
    }
}
