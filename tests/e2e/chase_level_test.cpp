// A chase through the real game: the thief's route, the police closing in, the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;

namespace {

const std::string kChase = "/Levels/Level5/Chase";

json position(const json& dump, const std::string& path) { return objectIn(dump, path)["position"]; }
double flatDistance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}
bool enabledOn(const json& dump, const std::string& path, const std::string& type) {
    for (const auto& c : objectIn(dump, path)["components"])
        if (c["type"] == type) return c["enabled"];
    return false;
}

} // namespace

TEST(ChaseLevelTest, TheThiefRunsVolumeByVolumeThePoliceStopAtTheRoadblockAndThePointerFollows) {
    test::ScriptedRun run("chase.txt");
    run.snapshotsEvery(0.5, 44.0, 0.5);
    const auto result = run.run(44.1, {"--set", "Mode=CareerMode", "--set", "LEVEL=5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // Each route volume the thief reaches sends it on to the next one, in order.
    std::vector<std::string> legs;
    for (const auto& [t, dump] : run.snapshots()) {
        const json& goal = fieldsOf(dump, kChase + "/Thief", "NavMeshAgent")["destination"];
        for (int r = 1; r <= 4; ++r) {
            const std::string volume = kChase + "/Route/R" + std::to_string(r);
            if (flatDistance(goal, position(dump, volume)) < 0.5 && (legs.empty() || legs.back() != volume)) legs.push_back(volume);
        }
    }
    EXPECT_EQ(legs, (std::vector<std::string>{kChase + "/Route/R1", kChase + "/Route/R2", kChase + "/Route/R3",
                                               kChase + "/Route/R4"}));
    EXPECT_LT(flatDistance(position(run.at(44.0), kChase + "/Thief"), position(run.at(44.0), kChase + "/Route/R4")), 1.5);

    // The police head for the meeting point and stop in the stop volume with "val" = 1.
    for (const std::string unit : {"/Police1", "/Police2"}) {
        const json& early = run.at(1.0);
        EXPECT_LT(flatDistance(fieldsOf(early, kChase + unit, "NavMeshAgent")["destination"],
                               position(early, kChase + "/MeetingPoint")), 0.5) << unit;
        EXPECT_EQ(fieldsOf(early, kChase + unit, "Animator")["parameters"]["val"], 0) << unit;
        const json& late = run.at(20.0);
        EXPECT_FALSE(enabledOn(late, kChase + unit, "NavMeshAgent")) << unit;
        EXPECT_EQ(fieldsOf(late, kChase + unit, "Animator")["parameters"]["val"], 1) << unit;
        EXPECT_EQ(position(late, kChase + unit), position(run.at(40.0), kChase + unit)) << unit; // stays put
    }

    // The thief's pose freezes after 1 s; the pointer turns to the thief on every physics step.
    EXPECT_TRUE(enabledOn(run.at(0.5), kChase + "/Thief", "Animator"));
    EXPECT_FALSE(enabledOn(run.at(1.5), kChase + "/Thief", "Animator"));
    for (double t : {3.0, 10.0, 30.0}) {
        const json& dump = run.at(t);
        const json from = position(dump, kChase + "/ThiefPointer"), to = position(dump, kChase + "/Thief");
        const double yaw = std::fmod(std::atan2(to[0].get<double>() - from[0].get<double>(),
                                                to[2].get<double>() - from[2].get<double>()) * 180.0 / M_PI + 360.0, 360.0);
        const double shown = objectIn(dump, kChase + "/ThiefPointer")["rotation"][1];
        EXPECT_LT(std::abs(std::remainder(yaw - shown, 360.0)), 4.0) << t;
    }

    // The chase camera plays its 6 s shot with the whole HUD off the screen (its canvas, with
    // the countdown, pause and controls, draws nothing), then brings it back as it was. The
    // rider rides on under it.
    EXPECT_TRUE(isActive(run.at(5.5), kChase + "/ChaseCam"));
    EXPECT_FALSE(enabledOn(run.at(5.5), "/HUD", "Canvas"));
    EXPECT_FALSE(isActive(run.at(6.5), kChase + "/ChaseCam"));
    EXPECT_TRUE(enabledOn(run.at(6.5), "/HUD", "Canvas"));
    for (const char* shown : {"/HUD/CoinText", "/HUD/Countdown", "/HUD/Pause", "/HUD/Controls/Riding/Fly"})
        EXPECT_TRUE(isActive(run.at(6.5), shown)) << shown;
    EXPECT_FALSE(isActive(run.at(6.5), "/HUD/TimerText")) << "what was hidden stays hidden";
    EXPECT_GT(flatDistance(position(run.at(5.5), "/Bike0"), position(run.at(0.5), "/Bike0")), 30.0) << "rode under the shot";

    // The HUD tells how far ahead the thief runs, and the gates of the chase passed of all.
    for (double t : {10.0, 30.0}) {
        const json& dump = run.at(t);
        const double metres = flatDistance(position(dump, kChase + "/Thief"), position(dump, "/Bike0"));
        const std::string progress = dump["texts"]["/HUD/Progress"];
        const auto thief = progress.find("Thief ");
        ASSERT_NE(thief, std::string::npos) << progress;
        EXPECT_NEAR(std::stod(progress.substr(thief + 6)), metres, 3.0) << progress;
        EXPECT_EQ(progress.rfind("Checkpoints ", 0), 0u) << progress;
    }
}

// The rating of a chase follows how soon the rider reaches the roadblock: soon after the thief
// earns three stars, a while later two, last of all one. The rider is put into each gate
// of the chain in turn (the evidence or the street gate, then the roadblock): the gates
// count the rider only, not the thief running through them.
TEST(ChaseLevelTest, TheStarsFollowHowSoonTheRiderReachesTheRoadblock) {
    const struct {
        int level;
        std::vector<const char*> gates; // teleports into the rider's gates, in order
        int stars;
    } rides[] = {
        {5, {"16 teleport /Bike0 1200 0.05 260", "20 teleport /Bike0 1184 0.05 522"}, 3},
        {5, {"16 teleport /Bike0 1200 0.05 260", "33 teleport /Bike0 1184 0.05 522"}, 2},
        {5, {"16 teleport /Bike0 1200 0.05 260", "45 teleport /Bike0 1184 0.05 522"}, 1},
        {9, {"3 teleport /Bike0 2370 0.05 30", "20 teleport /Bike0 2395 0.05 495"}, 3},
        {9, {"3 teleport /Bike0 2370 0.05 30", "33 teleport /Bike0 2395 0.05 495"}, 2},
        {9, {"3 teleport /Bike0 2370 0.05 30", "45 teleport /Bike0 2395 0.05 495"}, 1},
    };
    for (const auto& ride : rides) {
        SCOPED_TRACE("level " + std::to_string(ride.level) + ", " + ride.gates.back());
        test::ScriptedRun run("hands_off.txt");
        run.addLine("0.5 press close");
        run.addLine("0.5 press throttle"); // sets off: the rider's clock runs from here
        run.addLine("0.6 release throttle");
        for (const char* line : ride.gates) run.addLine(line);
        const auto result = run.run(55.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(ride.level)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(isActive(run.final(), "/Screens/LevelComplete"));
        EXPECT_NE(result.err.find("level rated " + std::to_string(ride.stars) + " stars"), std::string::npos) << result.err;
    }
}
