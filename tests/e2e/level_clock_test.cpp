// The level's two clocks as a player meets them: the countdown on the HUD and the rider's own
// clock that rates the ride. Neither runs while a screen waits for the player; free ride has no
// countdown at all.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/career_levels.hpp"
#include "common/run_reading.hpp"
#include "common/scripted_run.hpp"
#include "play/TimeController.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;

namespace {

using test::kBike;

std::string countdown(const json& dump) { return dump["texts"]["/HUD/Countdown"]; }
double secondsLeft(const json& dump) { return fieldsOf(dump, "/HUD", "TimeController")["timeToCompleteLevel"]; }
double riding(const json& dump) { return fieldsOf(dump, kBike, "CounterUp")["secondsCount"]; }
// Expected texts go through the game's own formatter, so the tests keep to its rounding and layout
// and hold only the seconds.
std::string shows(double seconds) { return TimeController::display(static_cast<float>(seconds)); }

using test::firstTime;

// Builds the arguments that start a career level; the number is not checked against the levels
// that exist.
std::vector<std::string> career(int level) { return {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level)}; }

} // namespace

TEST(LevelClockTest, BothClocksWaitForTheObjectivePanelAndStartAtGo) {
    const int limit = test::careerTimeLimit(1);
    // The test rides for three seconds after GO!, so a limit of four or less would bring the end
    // of the countdown too close to the readings.
    ASSERT_GT(limit, 4);
    test::ScriptedRun run("objective_then_go.txt");
    // Written as the same expression here and in the lookup below, so both give the identical
    // double. It lies one twentieth of a second before GO! at 10 s.
    run.snapshotAt(10.0 - 0.05);
    run.snapshotAt(13.0);
    const auto result = run.run(13.1, career(1));
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& reading = run.at(10.0 - 0.05);
    ASSERT_TRUE(isActive(reading, "/Screens/Objective"));
    EXPECT_EQ(countdown(reading), shows(limit)) << "the full limit after ten seconds of reading";
    // Compared exactly with zero, because even one frame counted under the panel would be wrong.
    EXPECT_EQ(riding(reading), 0.0);
    EXPECT_FALSE(isActive(reading, "/HUD/TimeUp"));

    // Three seconds after GO! at 10 s, both clocks must have moved by the same amount: the
    // countdown down by 3 and the rider's clock up to 3.
    const json& riding3s = run.at(13.0);
    EXPECT_FALSE(isActive(riding3s, "/Screens/Objective"));
    EXPECT_NEAR(secondsLeft(riding3s), limit - 3.0, 0.05) << "three seconds gone since GO!";
    EXPECT_NEAR(riding(riding3s), 3.0, 0.05);
}

TEST(LevelClockTest, RidingOffUnderTheObjectiveIsGoing) {
    // A rider who does not wait for the panel has begun: it goes and both clocks run.
    test::ScriptedRun run("ride_off_under_objective.txt");
    // The first reading falls before the rider sets off and the second about three seconds after,
    // which puts the start near 0.5 s.
    run.snapshotAt(0.4);
    run.snapshotAt(3.5);
    const auto result = run.run(3.6, career(1));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(isActive(run.at(0.4), "/Screens/Objective"));
    const json& off = run.at(3.5);
    EXPECT_FALSE(isActive(off, "/Screens/Objective"));
    EXPECT_NEAR(riding(off), 3.0, 0.05);
    EXPECT_NEAR(secondsLeft(off), test::careerTimeLimit(1) - 3.0, 0.05);
}

TEST(LevelClockTest, AnIntroThatHasTheCameraHoldsBothClocksUntilItEnds) {
    // The level is looked up by the component it holds, so the test follows the level data when
    // intros move. A result that is not positive means no level has one, and the test stops.
    const int level = test::careerLevelWith("LevelIntro");
    ASSERT_GT(level, 0);
    test::ScriptedRun run("intro_then_go.txt");
    run.snapshotsEvery(0.05, 9.0, 0.05);
    const auto result = run.run(9.1, career(level));
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // The first snapshot on which the rider's clock has moved, skipping the first half second of
    // game time. Snapshots are 0.05 s apart, so the true start may lie up to that much earlier.
    const auto introOver = firstTime(run, [](const json& d) { return d["gameTime"] > 0.5 && riding(d) > 0.0; });
    ASSERT_TRUE(introOver) << "the rider's clock never started";
    EXPECT_GT(*introOver, 3.0) << "not at GO! while the intro plays";
    for (const auto& [t, dump] : run.snapshots()) {
        // Snapshots come in order of time, so the loop ends at the first one that may show a
        // running countdown. Each one before it must still show the full limit.
        if (t >= *introOver) break;
        EXPECT_EQ(countdown(dump), shows(test::careerTimeLimit(level))) << t;
    }
    // The intro's camera is gone when the clocks start.
    bool cameraGone = true;
    // The flag starts out true, so a camera that has been removed counts as gone just like one
    // that is switched off. Only a lens found active makes it false.
    for (const auto& object : run.at(*introOver)["objects"])
        if (object["path"].get<std::string>().ends_with("/IntroCam/Lens")) cameraGone = !object["activeInHierarchy"].get<bool>();
    EXPECT_TRUE(cameraGone);
    // The tolerance of 0.1 covers the 0.05 s by which the start may have been read late.
    EXPECT_NEAR(riding(run.at(9.0)), 9.0 - *introOver, 0.1);

    // A rider who sets off while the intro plays has begun, and rides on through the road the
    // intro's camera travels.
    test::ScriptedRun early("intro_then_go.txt");
    // Pressing at 1.0 s falls inside the intro, which the first run showed lasting beyond 3 s. By
    // the snapshot at 3.0 the clock must therefore read 2.0.
    early.addLine("1.0 press throttle");
    early.snapshotAt(3.0);
    early.snapshotAt(9.0);
    ASSERT_EQ(early.run(9.1, career(level)).exitCode, 0);
    EXPECT_NEAR(riding(early.at(3.0)), 2.0, 0.05);
    EXPECT_FALSE(isActive(early.at(9.0), "/Screens/LevelFailed")) << early.at(9.0)["texts"].value("/Screens/LevelFailed/Reason", "");
}

TEST(LevelClockTest, PausingDuringTheTakeOffKeepsItFrozenUntilTheFlightInformationCloses) {
    test::ScriptedRun run("pause_during_take_off.txt");
    // In order: frozen by the take-off, paused on top of that, resumed but still frozen, the last
    // moment before the release, and flying.
    for (double t : {1.5, 2.2, 3.0, 3.9, 4.5}) run.snapshotAt(t);
    const auto result = run.run(4.6, career(1));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& frozen = run.at(1.5);
    ASSERT_EQ(frozen["timeScale"], 0.0);
    ASSERT_TRUE(isActive(frozen, "/HUD/Controls/Flying/InfoPanel"));
    EXPECT_TRUE(isActive(run.at(2.2), "/Screens/Pause"));

    const json& resumed = run.at(3.0);
    EXPECT_FALSE(isActive(resumed, "/Screens/Pause"));
    EXPECT_TRUE(isActive(resumed, "/HUD/Controls/Flying/InfoPanel"));
    // Two things hold time here, the pause screen and the information panel. Closing the first
    // must not set the time scale back to 1 while the second is still open.
    EXPECT_EQ(resumed["timeScale"], 0.0) << "resuming does not release the take-off";
    // From 1.5 s to 3.9 s of the run, 2.4 seconds pass outside the game and none inside it.
    // Position and countdown are compared over the same stretch.
    EXPECT_EQ(run.at(3.9)["gameTime"], frozen["gameTime"]) << "nothing moves";
    EXPECT_EQ(test::objectIn(run.at(3.9), kBike)["position"], test::objectIn(frozen, kBike)["position"]);
    EXPECT_EQ(countdown(run.at(3.9)), countdown(frozen));

    const json& flying = run.at(4.5);
    EXPECT_EQ(flying["timeScale"], 1.0);
    // More than 0.4 game seconds by 4.5 s means that time was released before about 4.1 s, soon
    // after the frozen reading at 3.9 s.
    EXPECT_GT(flying["gameTime"].get<double>(), frozen["gameTime"].get<double>() + 0.4);
}

TEST(LevelClockTest, FreeRideHasNoCountdownAndNoTimeUp) {
    // Long past the limit of the stored career level (level 1 on a fresh store).
    const double seconds = test::careerTimeLimit(1) + 20.0;
    test::ScriptedRun run("free_ride_loiter.txt");
    run.snapshotsEvery(1.0, seconds, 1.0);
    const auto result = run.run(seconds + 0.1, {"--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& [t, dump] : run.snapshots()) {
        EXPECT_FALSE(isActive(dump, "/HUD/TimeUp")) << t;
        EXPECT_FALSE(isActive(dump, "/HUD/Countdown")) << t;
        // The HUD itself must be showing, or the missing countdown would only mean that everything
        // is hidden.
        EXPECT_TRUE(isActive(dump, "/HUD")) << t;
    }
}

TEST(LevelClockTest, MoreTimeClosesTheTimeUpPanelAndGivesTenSeconds) {
    const int limit = test::careerTimeLimit(1);
    test::ScriptedRun run("more_time.txt");
    // Two seconds after the countdown has run out, so the panel is surely up when the button is
    // clicked.
    const double pressed = limit + 2.0;
    run.addLine(std::to_string(pressed) + " click /HUD/TimeUp/MoreTime");
    run.snapshotAt(pressed - 0.1);
    run.snapshotAt(pressed + 0.1);
    // Close snapshots only around the expected return of the panel, ten seconds after the click,
    // with half a second before it and 0.8 s after.
    run.snapshotsEvery(pressed + 9.5, pressed + 10.8, 0.05);
    const auto result = run.run(pressed + 11.0, career(1));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& late = run.at(pressed - 0.1);
    ASSERT_TRUE(isActive(late, "/HUD/TimeUp"));
    EXPECT_EQ(late["texts"]["/HUD/TimeUp/Label"], TimeController::kTimeUpText);

    const json& more = run.at(pressed + 0.1);
    EXPECT_FALSE(isActive(more, "/HUD/TimeUp")) << "MORE TIME closes the panel";
    // A tenth of a second after the click 9.9 seconds are left, and the display drops the
    // fraction.
    EXPECT_EQ(countdown(more), "00:09");
    // The snapshot just before the click still shows the first panel. Asking for a game time past
    // the click skips it, so only the return of the panel is found.
    const auto again = firstTime(run, [&](const json& d) { return d["gameTime"] > pressed && isActive(d, "/HUD/TimeUp"); });
    ASSERT_TRUE(again) << "the panel comes back when the ten seconds run out";
    EXPECT_NEAR(*again - pressed, 10.0, 0.1);
}
