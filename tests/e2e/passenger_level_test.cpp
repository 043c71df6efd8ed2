// A passenger level played to its end through the real game: pickup, ride, drop-off.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;

namespace {

const std::string kPassengerRoute = "/Levels/Level2/Passenger";

using test::firstTime;

double fill(const json& dump) { return fieldsOf(dump, kPassengerRoute + "/Overlay/Progress", "Image")["fillAmount"]; }

// The HUD's line on the passenger: its state, then the metres to the zone ahead.
void expectPassengerLine(const json& dump, const std::string& state, const std::string& zone) {
    const std::string progress = dump["texts"]["/HUD/Progress"];
    ASSERT_EQ(progress.rfind(state, 0), 0u) << progress;
    EXPECT_NEAR(std::stod(progress.substr(state.size())), glm::distance(test::positionAt(dump), test::positionAt(dump, zone)), 1.0)
        << progress;
}

} // namespace

TEST(PassengerLevelTest, WaitingBoardsThePassengerLeavingEarlyResetsAndTheDropOffCompletes) {
    test::ScriptedRun run("passenger_level.txt");
    run.snapshotsEvery(0.05, 16.6, 0.05);
    const auto result = run.run(16.7, {"--set", "Mode=CareerMode", "--set", "LEVEL=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(fieldsOf(run.at(0.5), "/Bike0/Arrow", "LookAt")["target"], kPassengerRoute + "/Pickup");
    expectPassengerLine(run.at(0.5), "Passenger waiting \u00b7 ", kPassengerRoute + "/Pickup");
    EXPECT_GT(fill(run.at(2.45)), 0.3);
    EXPECT_EQ(fill(run.at(2.7)), 0.0); // left early: the fill starts again
    EXPECT_FALSE(isActive(run.at(2.7), kPassengerRoute + "/Overlay/Progress"));
    EXPECT_TRUE(isActive(run.at(2.7), kPassengerRoute + "/Pickup/Marker"));

    const auto boarded = firstTime(run, [](const json& d) { return !isActive(d, kPassengerRoute + "/Pickup"); });
    ASSERT_TRUE(boarded);
    EXPECT_NEAR(*boarded - 3.0, 1.0 / 0.3, 0.1);
    const json& aboard = run.at(*boarded);
    EXPECT_FALSE(isActive(aboard, kPassengerRoute + "/Passenger"));
    EXPECT_TRUE(isActive(aboard, kPassengerRoute + "/Destination"));
    EXPECT_EQ(fieldsOf(aboard, "/Bike0/Arrow", "LookAt")["target"], kPassengerRoute + "/Destination");
    EXPECT_EQ(aboard["texts"]["/Screens/Dialog/Line"], "Good ! now Go to Destination point to drop Pessanger");
    expectPassengerLine(run.at(*boarded + 1.0), "Passenger on board \u00b7 drop-off ", kPassengerRoute + "/Destination");
    EXPECT_TRUE(isActive(run.at(*boarded + 9.9), "/Screens/Dialog"));
    EXPECT_FALSE(isActive(run.at(*boarded + 10.1), "/Screens/Dialog"));
    // The boarding fade goes after 3 s, although its zone is gone.
    EXPECT_TRUE(isActive(run.at(*boarded + 2.9), kPassengerRoute + "/Overlay/BoardFade"));
    EXPECT_FALSE(isActive(run.at(*boarded + 3.1), kPassengerRoute + "/Overlay/BoardFade"));

    const auto full = firstTime(run, [](const json& d) {
        return isActive(d, kPassengerRoute + "/Destination") && fill(d) >= 1.0;
    });
    ASSERT_TRUE(full);
    EXPECT_NEAR(*full - 8.0, 1.0 / 0.3, 0.1);
    EXPECT_TRUE(isActive(run.at(*full), kPassengerRoute + "/Overlay/DropFade"));
    EXPECT_FALSE(isActive(run.at(*full + 0.9), kPassengerRoute + "/DroppedPassenger"));
    EXPECT_TRUE(isActive(run.at(*full + 1.1), kPassengerRoute + "/DroppedPassenger"));
    EXPECT_FALSE(isActive(run.at(*full + 1.9), "/Screens/LevelComplete"));
    EXPECT_TRUE(isActive(run.at(*full + 2.1), "/Screens/LevelComplete"));
}
