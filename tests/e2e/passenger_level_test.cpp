// A passenger level played to its end through the real game: pickup, ride, drop-off.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;

namespace {

const std::string kRoute = "/Levels/Level2/Passenger";

template <class Pred> std::optional<double> firstTime(const test::ScriptedRun& run, Pred holds) {
    for (const auto& [t, dump] : run.snapshots())
        if (holds(dump)) return t;
    return std::nullopt;
}

double snap(double t) { return std::round(t * 20) / 20; }
double fill(const json& dump) { return fieldsOf(dump, kRoute + "/Overlay/Progress", "Image")["fillAmount"]; }

double distance(const json& dump, const std::string& a, const std::string& b) {
    const json &p = test::objectIn(dump, a)["position"], &q = test::objectIn(dump, b)["position"];
    return std::hypot(p[0].get<double>() - q[0].get<double>(), p[1].get<double>() - q[1].get<double>(),
                      p[2].get<double>() - q[2].get<double>());
}

// The HUD's line on the passenger: its state, then the metres to the zone ahead.
void expectPassengerLine(const json& dump, const std::string& state, const std::string& zone) {
    const std::string progress = dump["texts"]["/HUD/Progress"];
    ASSERT_EQ(progress.rfind(state, 0), 0u) << progress;
    EXPECT_NEAR(std::stod(progress.substr(state.size())), distance(dump, "/Bike0", zone), 1.0) << progress;
}

} // namespace

TEST(PassengerLevelTest, WaitingBoardsThePassengerLeavingEarlyResetsAndTheDropOffCompletes) {
    test::ScriptedRun run("passenger_level.txt");
    run.snapshotsEvery(0.05, 16.6, 0.05);
    const auto result = run.run(16.7, {"--set", "Mode=CareerMode", "--set", "LEVEL=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(fieldsOf(run.at(0.5), "/Bike0/Arrow", "LookAt")["target"], kRoute + "/Pickup");
    expectPassengerLine(run.at(0.5), "Passenger waiting \u00b7 ", kRoute + "/Pickup");
    EXPECT_GT(fill(run.at(2.45)), 0.3);
    EXPECT_EQ(fill(run.at(2.7)), 0.0); // left early: the fill starts again
    EXPECT_FALSE(isActive(run.at(2.7), kRoute + "/Overlay/Progress"));
    EXPECT_TRUE(isActive(run.at(2.7), kRoute + "/Pickup/Marker"));

    const auto boarded = firstTime(run, [](const json& d) { return !isActive(d, kRoute + "/Pickup"); });
    ASSERT_TRUE(boarded);
    EXPECT_NEAR(*boarded - 3.0, 1.0 / 0.3, 0.1);
    const json& aboard = run.at(*boarded);
    EXPECT_FALSE(isActive(aboard, kRoute + "/Passenger"));
    EXPECT_TRUE(isActive(aboard, kRoute + "/Destination"));
    EXPECT_EQ(fieldsOf(aboard, "/Bike0/Arrow", "LookAt")["target"], kRoute + "/Destination");
    EXPECT_EQ(aboard["texts"]["/Screens/Dialog/Line"], "Good ! now Go to Destination point to drop Pessanger");
    expectPassengerLine(run.at(snap(*boarded + 1.0)), "Passenger on board \u00b7 drop-off ", kRoute + "/Destination");
    EXPECT_TRUE(isActive(run.at(snap(*boarded + 9.9)), "/Screens/Dialog"));
    EXPECT_FALSE(isActive(run.at(snap(*boarded + 10.1)), "/Screens/Dialog"));
    // The boarding fade goes after 3 s, although its zone is gone.
    EXPECT_TRUE(isActive(run.at(snap(*boarded + 2.9)), kRoute + "/Overlay/BoardFade"));
    EXPECT_FALSE(isActive(run.at(snap(*boarded + 3.1)), kRoute + "/Overlay/BoardFade"));

    const auto full = firstTime(run, [](const json& d) {
        return isActive(d, kRoute + "/Destination") && fill(d) >= 1.0;
    });
    ASSERT_TRUE(full);
    EXPECT_NEAR(*full - 8.0, 1.0 / 0.3, 0.1);
    EXPECT_TRUE(isActive(run.at(*full), kRoute + "/Overlay/DropFade"));
    EXPECT_FALSE(isActive(run.at(snap(*full + 0.9)), kRoute + "/DroppedPassenger"));
    EXPECT_TRUE(isActive(run.at(snap(*full + 1.1)), kRoute + "/DroppedPassenger"));
    EXPECT_FALSE(isActive(run.at(snap(*full + 1.9)), "/Screens/LevelComplete"));
    EXPECT_TRUE(isActive(run.at(snap(*full + 2.1)), "/Screens/LevelComplete"));
}
