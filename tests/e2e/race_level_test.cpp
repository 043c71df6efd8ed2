// A race against three opponents through the real game: ranks, the wrong-way sign, the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;
using test::prefOf;

namespace {

const std::string kRace = "/Levels/Level4/Race";
const std::vector<std::string> kRacers = {"/Bike0", kRace + "/Ace", kRace + "/Blaze", kRace + "/Comet"};

struct Standing {
    std::string name;
    int index;
    double distance;
};

// The player's vehicle is the object of its template, Bike0 to Bike9; the list calls it "You".
// The racers who have finished, first finisher first.
std::vector<std::string> finishedIn(const json& dump, const std::string& race) {
    return fieldsOf(dump, race + "/RankPanel", "RankManager").value("finished", std::vector<std::string>{});
}

std::string shownName(const std::string& racer) { return racer.rfind("Bike", 0) == 0 ? "You" : racer; }

// The places the dump's trackers earn: those who finished in the order they finished, then a
// later segment first, then the nearer to its end.
std::vector<std::string> expectedPlaces(const json& dump, const std::string& race = kRace) {
    const json& ranks = fieldsOf(dump, race + "/RankPanel", "RankManager");
    std::vector<Standing> racers;
    for (const auto& report : ranks["players"])
        racers.push_back({report["name"], report["activeWaypointIndex"], report["distanceToWaypoint"]});
    std::stable_sort(racers.begin(), racers.end(), [](const Standing& a, const Standing& b) {
        return a.index != b.index ? a.index > b.index : a.distance < b.distance;
    });
    std::vector<std::string> order;
    for (const auto& name : finishedIn(dump, race)) order.push_back(name);
    for (const auto& racer : racers)
        if (std::find(order.begin(), order.end(), racer.name) == order.end()) order.push_back(racer.name);
    std::vector<std::string> places;
    for (std::size_t k = 0; k < order.size(); ++k) places.push_back(std::to_string(k + 1) + " . " + shownName(order[k]));
    return places;
}

std::vector<std::string> shownPlaces(const json& dump, const std::string& race = kRace) {
    std::vector<std::string> places;
    for (int k = 1; k <= 4; ++k) places.push_back(dump["texts"][race + "/RankPanel/Rank" + std::to_string(k)]);
    return places;
}

// The shown places with the player's vehicle called "You" whatever the list calls it: the
// order alone.
std::vector<std::string> shownOrder(const json& dump, const std::string& race) {
    std::vector<std::string> places = shownPlaces(dump, race);
    for (auto& place : places) {
        const auto name = place.find(" . ");
        if (name != std::string::npos) place = place.substr(0, name + 3) + shownName(place.substr(name + 3));
    }
    return places;
}

eng::Vec3 positionOf(const json& dump, const std::string& path) {
    const json& p = objectIn(dump, path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

bool completeEventSent(const test::ScriptedRun& run) {
    for (const auto& e : run.analyticsFile())
        if (e.value("type", "") == "progression" && e.value("status", "") == "complete") return true;
    return false;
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
        // The HUD's first line is the player's place of all the racers.
        const auto you = std::find_if(places.begin(), places.end(), [](const std::string& p) { return p.ends_with(" . You"); });
        ASSERT_NE(you, places.end());
        const std::string place = "Place " + std::to_string(you - places.begin() + 1) + "/4\n";
        EXPECT_EQ(dump["texts"]["/HUD/Progress"].get<std::string>().rfind(place, 0), 0u) << t << ": " << dump["texts"]["/HUD/Progress"];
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
    // The leaders ride through every gate, but the gates count the player's vehicle only.
    EXPECT_FALSE(isActive(run.at(70.0), "/Screens/LevelComplete"));
}

// Riding the return leg against the course, straight back the way the course came: the course
// heads 0 there and the rider 180, half a turn whichever way it is counted.
TEST(RaceLevelTest, TheWrongWaySignShowsHeadingStraightBackOnTheReturnLeg) {
    test::ScriptedRun run("race_return_leg.txt");
    run.snapshotAt(0.3);
    run.snapshotAt(2.0);
    const auto result = run.run(2.1, {"--set", "Mode=CareerMode", "--set", "LEVEL=4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(isActive(run.at(0.3), kRace + "/RankPanel/WrongWay")) << "at the start, facing down the course";
    const json& back = run.at(2.0);
    EXPECT_EQ(fieldsOf(back, "/Bike0", "TrackPoint")["activeWaypointIndex"], 9) << "on the return leg";
    EXPECT_NEAR(objectIn(back, "/Bike0")["rotation"][1].get<double>(), 180.0, 1.0);
    EXPECT_TRUE(isActive(back, kRace + "/RankPanel/WrongWay"));
}

// A player who never rides: the opponents race both (or all three) laps round them, and nobody
// pushes the standing bike down the course or completes the level in the player's name.
TEST(RaceLevelTest, AnIdlePlayerIsNeitherPushedNorCompletedByTheOpponents) {
    struct Case {
        int level;
        double seconds; // time for the opponents to finish every lap
        std::vector<std::string> opponents;
    };
    for (const Case& c : {Case{4, 100.0, {"Ace", "Blaze", "Comet"}}, Case{8, 130.0, {"Dash", "Ember", "Flint"}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string race = "/Levels/Level" + std::to_string(c.level) + "/Race";
        test::ScriptedRun run("hands_off.txt");
        run.snapshotsEvery(0.5, c.seconds, 0.5);
        const auto result =
            run.run(c.seconds + 0.1, {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(c.level), "--set", "COINSEARNED=0"});
        ASSERT_EQ(result.exitCode, 0) << result.err;

        const eng::Vec3 start = positionOf(run.at(0.5), "/Bike0");
        double pushed = 0.0;
        std::optional<double> completed, misranked;
        for (const auto& [t, dump] : run.snapshots()) {
            pushed = std::max(pushed, static_cast<double>(glm::distance(positionOf(dump, "/Bike0"), start)));
            if (!completed && isActive(dump, "/Screens/LevelComplete")) completed = t;
            if (!misranked && shownOrder(dump, race) != expectedPlaces(dump, race)) misranked = t;
        }
        EXPECT_FALSE(completed) << "the level completed at " << *completed << " s";
        EXPECT_FALSE(misranked) << "the ranks left the racers' order at " << *misranked << " s";
        EXPECT_LT(pushed, 3.0) << "metres the standing bike was pushed";
        EXPECT_FALSE(completeEventSent(run));
        EXPECT_EQ(prefOf(run.final(), "COINSEARNED"), 0);

        // It was a race: every opponent finished every lap, and the player is last.
        const json& end = run.at(c.seconds);
        std::vector<std::string> finished = finishedIn(end, race);
        std::sort(finished.begin(), finished.end());
        EXPECT_EQ(finished, c.opponents);
        EXPECT_EQ(shownPlaces(end, race)[3], "4 . You");
    }
}

namespace {

struct RaceRide {
    int level;
    int vehicle;
    int fps;        // simulated frames per second: the pack bunches up differently at each
    int place;      // where this bike finishes on the level as it stands
    double seconds; // time for every racer to finish and the reward screen to rate the ride
    const char* throttle = "1"; // how far the autopilot opens the throttle on the ground
};
void PrintTo(const RaceRide& r, std::ostream* out) {
    *out << "level " << r.level << ", vehicle " << r.vehicle << " at " << r.fps << " Hz, throttle " << r.throttle;
}

class RaceRiddenToTheEnd : public testing::TestWithParam<RaceRide> {};

// What the reward screen said of the ride: its place and the stars the time alone earns.
std::optional<std::pair<int, int>> ratedPlace(const std::string& log) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex("race place ([0-9]+): ([0-9]) stars by time"))) return std::nullopt;
    return std::make_pair(std::stoi(m[1]), std::stoi(m[2]));
}

} // namespace

// The autopilot rides the race to its end as a player would, on a fast vehicle and slow ones.
// The rank list names the player "You"; every racer keeps the place it finished in; the lap
// text counts the level's own laps from the start; the stars are those of the time, capped by
// the place; and the level completes whatever the place.
TEST_P(RaceRiddenToTheEnd, FinishingOrderLapsAndStarsFollowTheRace) {
    const RaceRide ride = GetParam();
    const std::string race = "/Levels/Level" + std::to_string(ride.level) + "/Race";
    const int laps = ride.level == 8 ? 3 : 2;
    test::ScriptedRun run("hands_off.txt");
    run.snapshotsEvery(0.5, ride.seconds, 0.5);
    const auto result = run.run(ride.seconds + 0.1, {"--autopilot", "--autopilot-throttle", ride.throttle, "--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(ride.level),
                                                     "--set", "SELECTEDPlayer=" + std::to_string(ride.vehicle), "--fps",
                                                     std::to_string(ride.fps)});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::vector<std::string> lapTexts;
    std::optional<std::string> placeAtFinish;
    std::optional<double> misranked, misnamed, replaced;
    for (const auto& [t, dump] : run.snapshots()) {
        const auto places = shownPlaces(dump, race);
        if (!misranked && shownOrder(dump, race) != expectedPlaces(dump, race)) misranked = t;
        for (const auto& place : places)
            if (!misnamed && place.find("Bike") != std::string::npos) misnamed = t;
        const std::vector<std::string> finished = finishedIn(dump, race);
        const auto mine = std::find(finished.begin(), finished.end(), "Bike" + std::to_string(ride.vehicle));
        if (mine != finished.end()) {
            if (!placeAtFinish) placeAtFinish = std::to_string(mine - finished.begin() + 1) + " . You";
            if (!replaced && places[static_cast<std::size_t>(mine - finished.begin())] != *placeAtFinish) replaced = t;
        }
        const std::string lap = dump["texts"]["/HUD/LapsText"];
        if (lapTexts.empty() || lapTexts.back() != lap) lapTexts.push_back(lap);
    }
    EXPECT_FALSE(misranked) << "the ranks left the racers' order at " << *misranked << " s";
    EXPECT_FALSE(misnamed) << "the rank list named the player's vehicle at " << *misnamed << " s";
    EXPECT_FALSE(replaced) << "the player lost the place it finished in at " << *replaced << " s";
    // What the player reads: the place under the complete screen is the place at the end.
    const auto playerPlace = [&](const json& dump) {
        const auto order = shownOrder(dump, race);
        const auto mine = std::find_if(order.begin(), order.end(), [](const std::string& p) { return p.ends_with(" . You"); });
        return mine == order.end() ? 0 : static_cast<int>(mine - order.begin()) + 1;
    };
    const auto complete = [&]() -> std::optional<double> {
        for (const auto& [t, dump] : run.snapshots())
            if (isActive(dump, "/Screens/LevelComplete")) return t;
        return std::nullopt;
    }();
    ASSERT_TRUE(complete) << "the level never completed";
    EXPECT_EQ(playerPlace(run.at(*complete)), playerPlace(run.at(ride.seconds)));
    std::vector<std::string> everyLap;
    for (int lap = 1; lap <= laps; ++lap) everyLap.push_back("Laps " + std::to_string(lap) + "/" + std::to_string(laps));
    EXPECT_EQ(lapTexts, everyLap);
    const json& end = run.at(ride.seconds);
    EXPECT_EQ(finishedIn(end, race).size(), 4u) << "every racer finished";
    EXPECT_TRUE(isActive(end, "/Screens/LevelComplete")) << "the place never blocks the career";
    const auto rated = ratedPlace(result.err);
    ASSERT_TRUE(rated) << "the reward screen gave no place";
    const int allowed = rated->first == 1 ? 3 : rated->first == 2 ? 2 : 1;
    EXPECT_EQ(fieldsOf(end, "/Screens/LevelComplete/Stars", "StarDisplay")["starCount"], std::min(rated->second, allowed));
    EXPECT_EQ(rated->first, playerPlace(end));
    EXPECT_EQ(rated->first, ride.place) << "the ride no longer finishes in the place this case is for: pick a bike that does";
    ASSERT_TRUE(placeAtFinish) << "the player never finished";
    EXPECT_EQ(std::to_string(rated->first) + " . You", *placeAtFinish);
}

// A fast bike wins; slower ones come second or last, so every place rule is ridden.
// The field rides slower than vehicle 0 at full throttle: the lower places come of a throttle
// held partly open.
const RaceRide kRaceRides[] = {{4, 9, 60, 1, 90.0}, {4, 0, 30, 2, 90.0, "0.65"}, {4, 0, 60, 4, 90.0, "0.6"},
                               {8, 0, 60, 4, 130.0, "0.6"}};

INSTANTIATE_TEST_SUITE_P(FastAndSlow, RaceRiddenToTheEnd, testing::ValuesIn(kRaceRides),
                         [](const testing::TestParamInfo<RaceRide>& info) {
                             return "Level" + std::to_string(info.param.level) + "Vehicle" + std::to_string(info.param.vehicle) + "At" +
                                    std::to_string(info.param.fps) + "Hz";
                         });
