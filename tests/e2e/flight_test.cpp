// A flight and the edges of the world as a player meets them, headless through input scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <optional>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;

namespace {

using test::kBike;
constexpr double kSnapshotStep = 0.05;

using test::positionAt;

// Degrees away from level, either way, of an Euler angle in the dump.
double tilt(double degrees) { return std::abs(std::remainder(degrees, 360.0)); }

std::size_t failEvents(const test::ScriptedRun& run) {
    std::size_t n = 0;
    // The comparison adds 1 or 0 to the count. An event without a status reads as an empty string
    // and is not counted.
    for (const auto& e : run.analyticsFile()) n += e.value("status", "") == "fail";
    return n;
}

} // namespace

// Take off, close the information, climb out, hold the boost for 2 s, pull the slider down
// and let the automatic landing bring the bike down onto its wheels.
TEST(FlightTest, ClimbsBoostsOnlyWhileHeldAndTouchesDownGentlyAndUpright) {
    test::ScriptedRun run("flight.txt");
    run.snapshotAt(0.5);
    run.snapshotsEvery(3.0, 22.0, kSnapshotStep);
    // Two keys rebound: the objective panel and the flight information name them.
    const auto result = run.run(22.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "keys.fly=G",
                                       "--set", "keys.climb=Keypad 8,Up"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run.at(0.5)["texts"]["/Screens/Objective/Keys"],
              "Ride W   \u00b7   Brake S   \u00b7   Steer A and D\nTake off G   \u00b7   Pause Escape");
    const std::string info = run.at(3.2)["texts"]["/HUD/Controls/Flying/InfoPanel/Text"];
    EXPECT_TRUE(isActive(run.at(3.2), "/HUD/Controls/Flying/InfoPanel"));
    EXPECT_EQ(info.rfind("Hold Keypad 8 to climb and S to sink; let go and the bike flies level. Steer with A and D, hold "
                         "Left Shift to boost.", 0), 0u) << info;

    EXPECT_LT(positionAt(run.at(3.5)).y, 3.0);
    EXPECT_GT(positionAt(run.at(7.5)).y, 30.0) << "tens of metres within four seconds of the release";
    EXPECT_NEAR(positionAt(run.at(12.5)).y, 45.0, 5.0) << "holding its cruising height";

    // Forward speed over half a second, in metres per second.
    auto speed = [&](double t) { return glm::length(positionAt(run.at(t + 0.5)) - positionAt(run.at(t))) / 0.5; };
    EXPECT_NEAR(speed(8.3), 25.0, 1.5) << "cruising";
    EXPECT_GT(speed(10.3), 40.0) << "boost held";
    EXPECT_NEAR(speed(12.3), 25.0, 3.0) << "boost released";
    // The HUD's gauges: the speed in km/h; the height (world y) only while in the air.
    auto gauge = [&](double t, const std::string& which) { return run.at(t)["texts"]["/HUD/Gauges/" + which].get<std::string>(); };
    for (double t : {8.3, 10.3}) {
        EXPECT_NEAR(std::stod(gauge(t + 0.25, "Speed")), speed(t) * 3.6, 6.0) << gauge(t + 0.25, "Speed");
        EXPECT_EQ(gauge(t + 0.25, "Speed").substr(gauge(t + 0.25, "Speed").find(' ')), " km/h");
    }
    EXPECT_FALSE(isActive(run.at(3.0), "/HUD/Gauges/Height")) << "riding";
    for (double t : {7.5, 12.5}) {
        EXPECT_TRUE(isActive(run.at(t), "/HUD/Gauges/Height")) << t;
        EXPECT_NEAR(std::stod(gauge(t, "Height").substr(7)), positionAt(run.at(t)).y, 1.0) << gauge(t, "Height");
    }
    // Vapour streams off the wing tips only in fast flight: with the boost, not at cruise, not
    // on the ground again; the rider's legs trail back while flying.
    auto vapour = [&](double t, const char* wing) {
        return fieldsOf(run.at(t), kBike + "/Wings/" + wing + "/Vapour", "ParticleSystem")["emitting"].get<bool>();
    };
    for (const char* wing : {"WingLeft", "WingRight"}) {
        EXPECT_FALSE(vapour(8.3, wing)) << wing << " at cruise";
        EXPECT_TRUE(vapour(10.3, wing)) << wing << " boosting";
        EXPECT_FALSE(vapour(12.5, wing)) << wing << " the boost released";
    }
    const double legPitch = objectIn(run.at(8.3), kBike + "/Rider/LookLegLeft")["rotation"][0].get<double>();
    EXPECT_GT(std::remainder(legPitch, 360.0), 25.0) << "legs trailing in flight";
    EXPECT_TRUE(isActive(run.at(10.0), kBike + "/Effects/FlyNitro"));
    EXPECT_FALSE(isActive(run.at(11.5), kBike + "/Effects/FlyNitro"));
    EXPECT_FALSE(fieldsOf(run.at(11.5), kBike, "FlightController")["boost"].get<bool>());

    std::optional<double> landed, touchdown;
    for (const auto& [t, dump] : run.snapshots()) {
        if (!landed && t > 4.0 && isActive(dump, "/HUD/Controls/Riding")) landed = t;
        if (landed && !touchdown && fieldsOf(dump, kBike, "MotorbikeController")["grounded"].get<bool>()) touchdown = t;
    }
    ASSERT_TRUE(landed);
    ASSERT_TRUE(touchdown);
    EXPECT_LT(positionAt(run.at(*landed)).y, 15.0);
    const double sink = (positionAt(run.at(*touchdown - kSnapshotStep)).y - positionAt(run.at(*touchdown)).y) / kSnapshotStep;
    EXPECT_LE(sink, 6.0) << "vertical speed at touchdown, m/s";
    const auto& rotation = objectIn(run.at(*touchdown), kBike)["rotation"];
    EXPECT_LT(tilt(rotation[0].get<double>()), 15.0) << "pitch";
    EXPECT_LT(tilt(rotation[2].get<double>()), 10.0) << "roll";

    const json& after = run.at(*touchdown + 2.0);
    EXPECT_FALSE(fieldsOf(after, kBike, "RiderAnimation")["crashed"].get<bool>());
    EXPECT_FALSE(fieldsOf(after, kBike + "/Wings/WingLeft/Vapour", "ParticleSystem")["emitting"].get<bool>());
    EXPECT_GT(speed(*touchdown + 1.5), 15.0) << "riding on";
    EXPECT_NEAR(positionAt(after).y, 0.0, 0.3);
    EXPECT_FALSE(isActive(after, "/HUD/Gauges/Height")) << "landed";
    EXPECT_FALSE(isActive(run.final(), "/Screens/LevelFailed"));
}

TEST(FlightTest, RidingStraightOnStaysOnTheMap) {
    test::ScriptedRun run("straight_on.txt");
    const auto result = run.run(40.0, {"--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto p = positionAt(run.final());
    EXPECT_GT(p.y, -2.0);
    // The north border's inner face: its walls' centre less half their thickness.
    double border = 1e9;
    for (const auto& object : run.final()["objects"])
        if (object["path"].get<std::string>().rfind("/Environment/WorldBorders/North", 0) == 0)
            border = std::min(border, object["position"][2].get<double>() -
                                          fieldsOf(run.final(), object["path"], "BoxCollider")["size"][2].get<double>() / 2);
    ASSERT_LT(border, 1e9) << "the map has a north border";
    EXPECT_GT(p.z, 0.0) << "rode north";
    EXPECT_LT(p.z, border) << "stopped by the border";
}

TEST(FlightTest, AFallBelowTheWorldFailsTheLevelAsWaterDoes) {
    test::ScriptedRun run("below_the_world.txt");
    run.snapshotAt(1.2);
    const auto result = run.run(3.0, {"--set", "Mode=free"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& state = run.at(1.2);
    EXPECT_TRUE(isActive(state, "/Screens/LevelFailed"));
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(state["texts"]["/Screens/LevelFailed/Reason"], "You fell off the map.");
    EXPECT_FALSE(isActive(state, "/HUD"));
    const auto sources = test::activeAudioSources(state, kBike);
    ASSERT_FALSE(sources.empty());
    for (const auto& [path, source] : sources) EXPECT_EQ(source["volume"], 0.0) << path;
    EXPECT_EQ(failEvents(run), 1u);
}
