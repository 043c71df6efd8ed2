// A race against three opponents through the real game: ranks, the wrong-way sign, the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;

namespace {

const std::string kRace = "/Levels/Level4/Race";
const std::vector<std::string> kRacers = {"/Bike0", kRace + "/Ace", kRace + "/Blaze", kRace + "/Comet"};

struct Standing {
    std::string name;
    int index;
    double distance;
};

// The places the dump's trackers earn: a later segment first, then the nearer to its end.
std::vector<std::string> expectedPlaces(const json& dump) {
    std::vector<Standing> racers;
    for (const auto& report : fieldsOf(dump, kRace + "/RankPanel", "RankManager")["players"])
        racers.push_back({report["name"], report["activeWaypointIndex"], report["distanceToWaypoint"]});
    std::stable_sort(racers.begin(), racers.end(), [](const Standing& a, const Standing& b) {
        return a.index != b.index ? a.index > b.index : a.distance < b.distance;
    });
    std::vector<std::string> places;
    for (std::size_t k = 0; k < racers.size(); ++k) places.push_back(std::to_string(k + 1) + " . " + racers[k].name);
    return places;
}

std::vector<std::string> shownPlaces(const json& dump) {
    std::vector<std::string> places;
    for (int k = 1; k <= 4; ++k) places.push_back(dump["texts"][kRace + "/RankPanel/Rank" + std::to_string(k)]);
    return places;
}

} // namespace

TEST(RaceLevelTest, RanksFollowTheRacersAndTheSignShowsAgainstTheCourse) {
    test::ScriptedRun run("race.txt");
    run.snapshotsEvery(0.5, 70.0, 0.5);
    const auto result = run.run(70.1, {"--set", "Mode=CareerMode", "--set", "LEVEL=4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::vector<std::string> leaders;
    for (const auto& [t, dump] : run.snapshots()) {
        // Each racer's report is its tracker's state of that frame.
        for (const auto& report : fieldsOf(dump, kRace + "/RankPanel", "RankManager")["players"]) {
            const std::string path = report["name"] == "Bike0" ? "/Bike0" : kRace + "/" + report["name"].get<std::string>();
            const json& tracker = fieldsOf(dump, path, "TrackPoint");
            EXPECT_EQ(report["activeWaypointIndex"], tracker["activeWaypointIndex"]) << t << " " << path;
        }
        const auto places = shownPlaces(dump);
        ASSERT_EQ(places, expectedPlaces(dump)) << t;
        if (leaders.empty() || leaders.back() != places[0]) leaders.push_back(places[0]);
    }
    EXPECT_EQ(fieldsOf(run.at(1.0), kRace + "/RankPanel", "RankManager")["players"].size(), 4u);
    EXPECT_GE(leaders.size(), 3u) << "the lead should change hands during the race";

    // Riding the course (south) the sign is hidden; turned round towards the north it shows.
    EXPECT_FALSE(isActive(run.at(5.0), kRace + "/RankPanel/WrongWay"));
    EXPECT_TRUE(isActive(run.at(12.0), kRace + "/RankPanel/WrongWay"));

    // The opponents' clocks stop once, at their first finish crossing; the race goes on for its
    // second lap, and the leader's last gate completes the level.
    for (const std::string name : {"Ace", "Blaze", "Comet"}) {
        const double stopped = fieldsOf(run.at(31.0), kRace + "/" + name, "CounterUp")["secondsCount"];
        EXPECT_LT(stopped, 30.5) << name;
        EXPECT_EQ(fieldsOf(run.at(32.0), kRace + "/" + name, "CounterUp")["secondsCount"], stopped) << name;
        EXPECT_FALSE(fieldsOf(run.at(32.0), kRace + "/" + name, "OpponentTrigger")["IsOnce"].get<bool>());
    }
    EXPECT_FALSE(isActive(run.at(32.0), "/Screens/LevelComplete")) << "one lap of two";
    EXPECT_TRUE(isActive(run.at(70.0), "/Screens/LevelComplete"));
}
