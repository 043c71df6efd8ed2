// A minute of free ride under the autopilot: it rides from coin to coin, and every coin it
// takes is back on the map within the 8 s refresh.
#include <gtest/gtest.h>

#include <map>

#include "common/scripted_run.hpp"

using nlohmann::json;

namespace {
constexpr double kRefreshSeconds = 8.0; // game time
constexpr double kSnapshotEvery = 1.0;  // seconds
constexpr double kFrame = 1.0 / 60.0;   // the refresh runs on the first frame at or after its time

// Whether each free-ride coin is on the map in `dump`, by path.
std::map<std::string, bool> coinsIn(const json& dump) {
    std::map<std::string, bool> coins;
    for (const auto& o : dump.at("objects")) {
        const std::string path = o.at("path");
        if (o.value("tag", "") == "coin" && path.find("/FreeRide/") == 0) coins[path] = o.at("activeInHierarchy").get<bool>();
    }
    return coins;
}
} // namespace

TEST(FreeRideCoinsTest, TheAutopilotCollectsCoinsAndEveryCoinTakenComesBackWithinEightSeconds) {
    test::ScriptedRun run("hands_off.txt");
    run.snapshotsEvery(kSnapshotEvery, 60.0, kSnapshotEvery);
    const auto result = run.run(60.5, {"--autopilot", "--set", "Mode=free", "--set", "COINSEARNED=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // For each coin, the game time it was first seen gone; a coin seen back ends its absence.
    std::map<std::string, double> goneSince;
    int taken = 0;
    double previousTime = 0.0;
    for (const auto& [t, dump] : run.snapshots()) {
        const double now = dump.at("gameTime");
        for (const auto& [coin, onMap] : coinsIn(dump)) {
            const auto gone = goneSince.find(coin);
            if (!onMap && gone == goneSince.end()) {
                goneSince[coin] = previousTime; // taken since the last snapshot
                ++taken;
            } else if (onMap && gone != goneSince.end()) {
                goneSince.erase(gone);
            }
        }
        for (const auto& [coin, since] : goneSince)
            ASSERT_LE(now - since, kRefreshSeconds + kSnapshotEvery + kFrame) << coin << " still gone at " << t << " s";
        previousTime = now;
    }
    EXPECT_GE(taken, 15) << "the autopilot should ride from coin to coin";
    EXPECT_GE(test::prefOf(run.final(), "COINSEARNED").get<int>(), 10 * taken);
}
