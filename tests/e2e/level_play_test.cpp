// Whole levels played headless through input scripts, checked from the state snapshots and
// the analytics file, as a player or a designer would look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/career_levels.hpp"
#include "common/run_reading.hpp"
#include "common/scripted_run.hpp"
#include "play/TimeController.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;
using test::prefOf;

namespace {

using test::kBike;

// Returns the events themselves, so a test can look at their contents as well as count them.
// Events lacking a type or status read as empty text and are passed over.
std::vector<json> progressionEvents(const test::ScriptedRun& run, const std::string& status) {
    std::vector<json> found;
    for (const auto& e : run.analyticsFile())
        if (e.value("type", "") == "progression" && e.value("status", "") == status) found.push_back(e);
    return found;
}

// The first snapshot time at which `holds` is true.
using test::firstTime;

// Gathers five body settings into one array, so a single comparison covers them all. Anything that
// changes with the ride, such as position, is left out, because the vehicle is compared with a
// setup object that only holds the settings.
json bodySettings(const json& dump, const std::string& path) {
    json f = fieldsOf(dump, path, "Rigidbody");
    return {f["mass"], f["drag"], f["angularDrag"], f["interpolation"], f["freezeRotation"]};
}

} // namespace

TEST(LevelPlayTest, CareerLevelStartsRunningWithObjectiveMusicAndOneStartEvent) {
    test::ScriptedRun run("level_start.txt");
    // Early enough that the opening state is read before the ride can change it.
    run.snapshotAt(0.05);
    const auto result = run.run(1, {"--set", "Mode=CareerMode", "--set", "LEVEL=4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& state = run.at(0.05);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_TRUE(isActive(state, "/Screens/Objective"));
    // The list counts from zero, so level 4 has its text at index 3.
    EXPECT_EQ(state["texts"]["/Screens/Objective/Text"], fieldsOf(state, "/Screens", "UIManagerObject")["ObjectiveText"][3]);
    const json& music = fieldsOf(state, "/Sound", "AudioSource");
    EXPECT_TRUE(music["playing"].get<bool>());
    // Compared with the clip the sound manager names as its background, so a change of music does
    // not break the test.
    EXPECT_EQ(music["clip"], fieldsOf(state, "/Sound", "SoundManager")["BgSound"]);
    const auto starts = progressionEvents(run, "start");
    // One and no more: a second start event would count the same ride twice in the analytics. The
    // check also has to stop the test before the first element is read.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["progression"], "Mode CareerMode Level 4");
}

TEST(LevelPlayTest, ThreeCoinsAndARingPayEightyAndThePraiseGoesAfterOneAndAHalfSeconds) {
    test::ScriptedRun run("coins_and_ring.txt");
    run.snapshotsEvery(0.5, 9.0, 0.1);
    const auto result = run.run(9.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=15"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The purse starts at 15, so three coins and a ring worth 80 together make 95.
    EXPECT_EQ(prefOf(run.at(7.0), "COINSEARNED"), 95);
    const auto praised = firstTime(run, [](const json& d) { return isActive(d, "/Screens/Dialog"); });
    ASSERT_TRUE(praised);
    const std::string praise = run.at(*praised)["texts"]["/Screens/Dialog/Line"];
    const auto& texts = fieldsOf(run.at(*praised), "/Screens", "UIManagerObject")["AllCheckpointDialog"];
    // Which praise is shown is not fixed, so any line from the list will do.
    EXPECT_NE(std::find(texts.begin(), texts.end(), praise), texts.end()) << praise;
    // Rounding brings the sum back onto the 0.1 s grid on which the snapshots lie: shown at 3.2 s,
    // it asks for 4.5 and then 4.8. The dialog may have opened up to 0.1 s before it was first
    // seen, so it closes between 1.4 and 1.5 s after that, and 1.3 and 1.6 lie clear on either
    // side.
    EXPECT_TRUE(isActive(run.at(std::round((*praised + 1.3) * 10) / 10), "/Screens/Dialog"));
    EXPECT_FALSE(isActive(run.at(std::round((*praised + 1.6) * 10) / 10), "/Screens/Dialog"));
}

TEST(LevelPlayTest, TakeOffFreezesUntilTheInformationIsClosedAndLandsAfterSevenSeconds) {
    test::ScriptedRun run("take_off.txt");
    run.snapshotAt(1.5);
    run.snapshotAt(2.5);
    run.snapshotAt(3.1);
    // Close snapshots cover the landing and the five seconds after it, in which the Fly button
    // returns.
    run.snapshotsEvery(9.0, 16.5, 0.05);
    run.snapshotAt(17.1);
    const auto result = run.run(17.5, {"--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& frozen = run.at(1.5);
    EXPECT_EQ(frozen["timeScale"], 0.0);
    EXPECT_TRUE(isActive(frozen, "/HUD/Controls/Flying/InfoPanel"));
    // A whole second of the run passes between the two readings, yet game time must be identical
    // and not merely close.
    EXPECT_EQ(run.at(2.5)["gameTime"], frozen["gameTime"]) << "nothing moves";
    EXPECT_EQ(objectIn(run.at(2.5), kBike)["position"], objectIn(frozen, kBike)["position"]);

    const json& released = run.at(3.1);
    EXPECT_EQ(released["timeScale"], 1.0);
    EXPECT_EQ(prefOf(released, "Tutorialscreen"), 0);
    EXPECT_FALSE(isActive(released, "/HUD/Controls/Flying/InfoPanel"));
    // Once released, the vehicle must carry the settings of the flying setup; after landing the
    // same comparison is made with the riding setup.
    EXPECT_EQ(bodySettings(released, kBike), bodySettings(released, "/GameController/FlyingSetup"));
    EXPECT_TRUE(fieldsOf(released, kBike, "RiderAnimation")["flying"].get<bool>());

    const auto landed = firstTime(run, [](const json& d) { return isActive(d, "/HUD/Controls/Riding"); });
    ASSERT_TRUE(landed);
    const json& ground = run.at(*landed);
    // Measured in game time, because the seconds spent frozen do not belong to the flight.
    const double flightGameSeconds = ground["gameTime"].get<double>() - released["gameTime"].get<double>();
    // The flight began a little before the snapshot at 3.1 s, so up to 0.1 s of it may be missing,
    // and the snapshot step adds 0.05. With the upper limit this accepts 6.85 to 7.10 seconds.
    EXPECT_GE(flightGameSeconds, 7.0 - 0.1 - 0.05) << "at least 7 s of unfrozen game time";
    EXPECT_LE(flightGameSeconds, 7.0 + 0.05 + 0.05);
    EXPECT_LT(objectIn(ground, kBike)["position"][1].get<double>(), 15.0);
    EXPECT_EQ(bodySettings(ground, kBike), bodySettings(ground, "/GameController/RidingSetup"));
    EXPECT_FALSE(fieldsOf(ground, kBike, "FlightController").is_null());
    // The Fly button comes back five seconds after landing, and the two readings lie 0.2 s on
    // either side. Multiplying and dividing by 20 rounds to the 0.05 s grid: a landing at 10.1 s
    // is read at 14.9 and 15.3.
    EXPECT_FALSE(isActive(run.at(std::round((*landed + 4.8) * 20) / 20), "/HUD/Controls/Riding/Fly"));
    EXPECT_TRUE(isActive(run.at(std::round((*landed + 5.2) * 20) / 20), "/HUD/Controls/Riding/Fly"));

    const json& again = run.at(17.1);
    // The information was closed during the first take-off, so the second must go straight into
    // flight with time running.
    EXPECT_EQ(again["timeScale"], 1.0) << "the second take-off does not freeze";
    EXPECT_FALSE(isActive(again, "/HUD/Controls/Flying/InfoPanel"));
    EXPECT_TRUE(isActive(again, "/HUD/Controls/Flying"));
}

TEST(LevelPlayTest, WaterFailsTheLevelInTheFrameOfTheContact) {
    test::ScriptedRun run("water.txt");
    // One sixtieth of a second between snapshots, fine enough to compare the moment of contact
    // with the step just before it.
    run.snapshotsEvery(0.6, 4.0, 1.0 / 60.0);
    const auto result = run.run(4.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto failed = firstTime(run, [](const json& d) { return isActive(d, "/Screens/LevelFailed"); });
    ASSERT_TRUE(failed);
    const json& state = run.at(*failed);
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(state["texts"]["/Screens/LevelFailed/Reason"], "You fell into the water.");
    EXPECT_FALSE(isActive(state, "/HUD"));
    const auto sources = test::activeAudioSources(state, kBike);
    // With no sources the loop below would check nothing and still pass.
    ASSERT_FALSE(sources.empty());
    for (const auto& [path, source] : sources) EXPECT_EQ(source["volume"], 0.0) << path;
    // The water splashes up in that frame, once.
    EXPECT_EQ(fieldsOf(state, kBike + "/Effects/Splash", "ParticleSystem")["bursts"], 1);
    // The run goes on after the failure, so a count still at one at its end shows that the splash
    // is not repeated.
    EXPECT_EQ(fieldsOf(run.final(), kBike + "/Effects/Splash", "ParticleSystem")["bursts"], 1);
    // One step earlier there was no splash, which ties it to the same snapshot as the failed
    // screen.
    EXPECT_EQ(fieldsOf(run.at(*failed - 1.0 / 60.0), kBike + "/Effects/Splash", "ParticleSystem")["bursts"], 0);
    EXPECT_EQ(progressionEvents(run, "fail").size(), 1u);
}

TEST(LevelPlayTest, PauseMutesAndResumeRestoresTheStoredVolume) {
    test::ScriptedRun run("pause.txt");
    run.snapshotAt(2.5);
    run.snapshotAt(3.5);
    // A volume other than 0 or 1 tells restoring the stored value apart from simply turning the
    // sound fully up.
    const auto result = run.run(4, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "sounds=0.35"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run.at(2.5)["timeScale"], 0.0);
    EXPECT_EQ(run.at(2.5)["listenerVolume"], 0.0);
    EXPECT_EQ(run.at(3.5)["timeScale"], 1.0);
    // Only nearly equal, since 0.35 has no exact binary form and may change slightly between float
    // and double.
    EXPECT_NEAR(run.at(3.5)["listenerVolume"].get<double>(), 0.35, 1e-6);
    EXPECT_TRUE(isActive(run.at(3.5), "/HUD")) << "the resume button brings the HUD back";
}

TEST(LevelPlayTest, CountdownShowsItsLimitRunsOutOnceAndStandsStillWhilePaused) {
    const int limit = test::careerTimeLimit(3);
    ASSERT_GT(limit, 15) << "the script pauses from 10 s to 15 s";
    // The pause holds the countdown for 5 s of the run's clock, not of the game's.
    const double runOut = limit + 5.0;
    test::ScriptedRun run("countdown.txt");
    run.snapshotAt(0.02);
    // Both readings lie within the pause from 10 s to 15 s, four seconds apart, so equal texts
    // mean that the countdown stood still.
    run.snapshotAt(10.5);
    run.snapshotAt(14.5);
    run.snapshotsEvery(runOut - 1.0, runOut + 1.5, 0.05);
    const auto result = run.run(runOut + 1.5, {"--set", "Mode=CareerMode", "--set", "LEVEL=3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run.at(0.02)["texts"]["/HUD/Countdown"], TimeController::display(static_cast<float>(limit)));
    EXPECT_EQ(run.at(10.5)["texts"]["/HUD/Countdown"], run.at(14.5)["texts"]["/HUD/Countdown"]);
    const auto timeUp = firstTime(run, [](const json& d) { return isActive(d, "/HUD/TimeUp"); });
    ASSERT_TRUE(timeUp);
    const json& state = run.at(*timeUp);
    // Game time leaves out the pause, so here the bare limit is the right measure, with 0.1 s
    // allowed for the snapshot step and the frame.
    EXPECT_GE(state["gameTime"].get<double>(), limit);
    EXPECT_LT(state["gameTime"].get<double>(), limit + 0.1);
    EXPECT_EQ(state["texts"]["/HUD/TimeUp/Label"], "Time's Up You Are Late ");
    EXPECT_EQ(state["texts"]["/HUD/Countdown"], "00:00");
}

TEST(LevelPlayTest, TwoLapRaceCountsALapThenStopsTheClockAndRemovesTheVehicle) {
    test::ScriptedRun run("two_laps.txt");
    run.snapshotsEvery(0.6, 10.0, 0.05);
    const auto result = run.run(10.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string marker = "/Levels/Level4/Race/Finish/LapMarker";
    const auto lap = firstTime(run, [&](const json& d) { return isActive(d, marker); });
    ASSERT_TRUE(lap);
    // The first lap has to end before 6 s and the clock has to stop after it, which keeps the two
    // crossings of the finish apart.
    EXPECT_LT(*lap, 6.0);
    EXPECT_EQ(run.at(*lap)["texts"]["/HUD/LapsText"], "Laps 2/2");
    EXPECT_TRUE(isActive(run.at(*lap), "/Levels/Level4/Race/Finish/Flag"));
    // The marker shows for three seconds, read 0.1 s before and after that. The sum is rounded to
    // the 0.05 s grid: a lap at 4.35 s is read at 7.25 and 7.45.
    EXPECT_TRUE(isActive(run.at(std::round((*lap + 2.9) * 20) / 20), marker));
    EXPECT_FALSE(isActive(run.at(std::round((*lap + 3.1) * 20) / 20), marker));

    const auto stopped = firstTime(run, [](const json& d) { return fieldsOf(d, kBike, "CounterUp")["stopTimer"].get<bool>(); });
    ASSERT_TRUE(stopped);
    EXPECT_GT(*stopped, 6.0);
    // Equal readings 1.5 s apart show that the clock really stands and that stopTimer is more than
    // a flag.
    EXPECT_EQ(fieldsOf(run.at(*stopped), kBike, "CounterUp")["secondsCount"],
              fieldsOf(run.at(std::round((*stopped + 1.5) * 20) / 20), kBike, "CounterUp")["secondsCount"]);
    // The vehicle goes two seconds after the clock stops. The later reading must still fall within
    // the snapshots, which end at 10.0 s, so the race has to be over by 7.9 s.
    EXPECT_TRUE(objectIn(run.at(std::round((*stopped + 1.9) * 20) / 20), kBike)["active"].get<bool>());
    EXPECT_FALSE(objectIn(run.at(std::round((*stopped + 2.1) * 20) / 20), kBike)["active"].get<bool>());
}
