// Stored progress the game cannot play (written by hand, another program or an old version)
// is read as the nearest value it can, said once in the log, and stays stored as it is: a
// level still has a layout and a vehicle and can be completed, level 1 stays open, an owned
// vehicle is never charged again. Stored text that is not UTF-8 is read with replacement
// characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/scripted_run.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/preference_store.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::prefOf;

namespace {

// How many log lines of the dump hold every one of the fragments.
int linesWith(const json& dump, const std::vector<std::string>& fragments) {
    return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const json& line) {
        const std::string message = line["message"];
        return std::all_of(fragments.begin(), fragments.end(),
                           [&](const std::string& f) { return message.find(f) != std::string::npos; });
    }));
}

} // namespace

TEST(StoredValuesTest, ALevelOrVehicleOutOfRangePlaysTheNearestOneToTheEnd) {
    const struct {
        std::string level, vehicle;
        int levelUsed, vehicleUsed;
    } cases[] = {
        {"0", "12", 1, 9},
        {"-5", "-1", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("LEVEL=" + c.level + " SELECTEDPlayer=" + c.vehicle);
        test::ScriptedRun run("hands_off.txt");
        const auto result = run.run(40, {"--autopilot", "--set", "Mode=CareerMode", "--set", "LEVEL=" + c.level, "--set",
                                         "SELECTEDPlayer=" + c.vehicle});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const json& end = run.final();
        const std::string bike = "/Bike" + std::to_string(c.vehicleUsed);
        EXPECT_TRUE(isActive(end, "/Levels/Level" + std::to_string(c.levelUsed)));
        EXPECT_EQ(fieldsOf(end, "/LevelManager", "LevelManger")["currentLevel"], c.levelUsed - 1);
        EXPECT_EQ(fieldsOf(end, "/LevelManager", "LevelManger")["selectPlayer"], bike);
        EXPECT_TRUE(isActive(end, "/Screens/LevelComplete")) << "the level ends";
        EXPECT_EQ(linesWith(end, {"autopilot: level " + std::to_string(c.levelUsed), "vehicle " + std::to_string(c.vehicleUsed),
                                  ": complete after"}),
                  1);
        EXPECT_EQ(linesWith(end, {"stored LEVEL " + c.level + " is out of range; using " + std::to_string(c.levelUsed)}), 1);
        EXPECT_EQ(linesWith(end, {"stored SELECTEDPlayer " + c.vehicle + " is out of range; using " +
                                      std::to_string(c.vehicleUsed)}),
                  1);
        EXPECT_EQ(prefOf(end, "LEVEL"), std::stoi(c.level)) << "nothing is written back";
        EXPECT_EQ(prefOf(end, "SELECTEDPlayer"), std::stoi(c.vehicle));
    }
}

TEST(StoredValuesTest, AnUnlockLevelBelowOneOpensLevelOneAndAFlagOfTwoOwnsWithoutCharging) {
    test::ScriptedRun run("owned_vehicle_one.txt");
    run.fromSplash();
    for (double t : {4.0, 4.4}) run.snapshotAt(t);
    const auto result = run.run(4.5, {"--set", "COINSEARNED=5000", "--set", "playerOne=2", "--set", "UNLOCKLEVEL=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& showroom = run.at(4.0);
    EXPECT_EQ(prefOf(showroom, "SELECTEDPlayer"), 1);
    EXPECT_TRUE(isActive(showroom, "/ShowroomCanvas/Play"));
    EXPECT_FALSE(isActive(showroom, "/ShowroomCanvas/Lock"));
    EXPECT_FALSE(isActive(showroom, "/ShowroomCanvas/Panels/Panel1/LockOverlay/Unlock")) << "no price to pay again";
    EXPECT_EQ(prefOf(showroom, "COINSEARNED"), 5000);

    const json& levels = run.at(4.4);
    EXPECT_TRUE(isActive(levels, "/LevelCanvas"));
    EXPECT_TRUE(fieldsOf(levels, "/LevelCanvas/Levels/Level1", "Button")["interactable"].get<bool>());
    EXPECT_FALSE(fieldsOf(levels, "/LevelCanvas/Levels/Level2", "Button")["interactable"].get<bool>());

    const json& end = run.final();
    EXPECT_EQ(prefOf(end, "COINSEARNED"), 5000);
    EXPECT_EQ(prefOf(end, "playerOne"), 2) << "nothing is written back";
    EXPECT_EQ(prefOf(end, "UNLOCKLEVEL"), 0);
    EXPECT_EQ(linesWith(end, {"stored playerOne 2 is out of range; using 1"}), 1);
    EXPECT_EQ(linesWith(end, {"stored UNLOCKLEVEL 0 is out of range; using 1"}), 1);
}

// Another program stored bytes that are not UTF-8 as the game mode: the game reads them with
// U+FFFD, names the key once, plays the career and writes its dumps.
TEST(StoredValuesTest, StoredTextThatIsNotUtf8IsReadWithReplacementCharacters) {
    test::ScriptedRun run("hands_off.txt");
    {
        eng::Log log{eng::Log::Options{.toStderr = false, .file = {}}};
        eng::PreferenceStore store(run.dataDir() / "prefs.sqlite", log);
        store.setString("Mode", "Career\xff\xfe");
        store.setInt("COINSEARNED", 70);
    }
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch + 1));
        const auto result = run.run(1, {});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const json& end = run.final();
        EXPECT_EQ(prefOf(end, "Mode"), "Career\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_EQ(prefOf(end, "COINSEARNED"), 70);
        EXPECT_EQ(linesWith(end, {"prefs.sqlite", "key Mode holds text that is not UTF-8"}), 1);
        EXPECT_FALSE(isActive(end, "/FreeRide/Coins")) << "a mode other than free is the career";
        run.nextLaunch("hands_off.txt");
    }
}
