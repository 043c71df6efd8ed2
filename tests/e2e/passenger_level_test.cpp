// A passenger level played to its end through the real game: pickup, ride, drop-off.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;

namespace {

// Plays level 2 from one input script and reads the pickup, the boarding and the drop-off out of
// snapshots 0.05 s apart. The moments of boarding and of the full drop-off circle are searched for
// in the snapshots, and the later checks are placed relative to them.
const std::string kPassengerRoute = "/Levels/Level2/Passenger";

using test::firstTime;

using test::snap;
double fill(const json& dump) { return fieldsOf(dump, kPassengerRoute + "/Overlay/Progress", "Image")["fillAmount"]; }

} // namespace

TEST(PassengerLevelTest, WaitingBoardsThePassengerLeavingEarlyResetsAndTheDropOffCompletes) {
    test::ScriptedRun run("passenger_level.txt");
    run.snapshotsEvery(0.05, 16.6, 0.05);
    const auto result = run.run(16.7, {"--set", "Mode=CareerMode", "--set", "LEVEL=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(fieldsOf(run.at(0.5), "/Bike0/Arrow", "LookAt")["target"], kPassengerRoute + "/Pickup");
    // The first wait is broken off between 2.45 and 2.7, before the fill is complete.
    EXPECT_GT(fill(run.at(2.45)), 0.3);
    EXPECT_EQ(fill(run.at(2.7)), 0.0); // left early: the fill starts again
    EXPECT_FALSE(isActive(run.at(2.7), kPassengerRoute + "/Overlay/Progress"));
    EXPECT_TRUE(isActive(run.at(2.7), kPassengerRoute + "/Pickup/Marker"));

    const auto boarded = firstTime(run, [](const json& d) { return !isActive(d, kPassengerRoute + "/Pickup"); });
    ASSERT_TRUE(boarded);
    // The fill grows by 0.3 a second, so a full wait takes 1 / 0.3 = 3.33 s. Counted from 3.0 s,
    // boarding falls near 6.33; the tolerance of 0.1 covers two snapshot steps.
    EXPECT_NEAR(*boarded - 3.0, 1.0 / 0.3, 0.1);
    const json& aboard = run.at(*boarded);
    EXPECT_FALSE(isActive(aboard, kPassengerRoute + "/Passenger"));
    EXPECT_TRUE(isActive(aboard, kPassengerRoute + "/Destination"));
    EXPECT_EQ(fieldsOf(aboard, "/Bike0/Arrow", "LookAt")["target"], kPassengerRoute + "/Destination");
    EXPECT_EQ(aboard["texts"]["/Screens/Dialog/Line"], "Good ! now Go to Destination point to drop Pessanger");
    EXPECT_TRUE(isActive(run.at(snap(*boarded + 9.9)), "/Screens/Dialog"));
    EXPECT_FALSE(isActive(run.at(snap(*boarded + 10.1)), "/Screens/Dialog"));
    // The boarding fade goes after 3 s, although its zone is gone.
    EXPECT_TRUE(isActive(run.at(snap(*boarded + 2.9)), kPassengerRoute + "/Overlay/BoardFade"));
    EXPECT_FALSE(isActive(run.at(snap(*boarded + 3.1)), kPassengerRoute + "/Overlay/BoardFade"));

    // Pickup and drop-off share one progress image, so the destination has to be active as well,
    // or the full circle of the boarding could be taken for the drop-off.
    const auto full = firstTime(run, [](const json& d) {
        return isActive(d, kPassengerRoute + "/Destination") && fill(d) >= 1.0;
    });
    ASSERT_TRUE(full);
    // The same 3.33 s, counted from 8.0 s, puts the full circle near 11.33.
    EXPECT_NEAR(*full - 8.0, 1.0 / 0.3, 0.1);
    EXPECT_TRUE(isActive(run.at(*full), kPassengerRoute + "/Overlay/DropFade"));
    // From the full circle on, the passenger stands at the destination after 1 s and the complete
    // screen follows after 2 s, each checked 0.1 s to either side.
    EXPECT_FALSE(isActive(run.at(snap(*full + 0.9)), kPassengerRoute + "/DroppedPassenger"));
    EXPECT_TRUE(isActive(run.at(snap(*full + 1.1)), kPassengerRoute + "/DroppedPassenger"));
    EXPECT_FALSE(isActive(run.at(snap(*full + 1.9)), "/Screens/LevelComplete"));
    EXPECT_TRUE(isActive(run.at(snap(*full + 2.1)), "/Screens/LevelComplete"));
}
