// The player's road from the splash through the menu, the showroom and the level selection,
// played on the real binary through input scripts.
#include <gtest/gtest.h>

#include <fstream>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;
using test::objectIn;
using test::prefOf;

namespace {

// Drives the menu from the splash on and compares dumps of scene, texts, component fields and
// prefs with what the player should see and what should be stored. Each test names its snapshot
// times before run() and reads them back afterwards with at(), or takes the last state from
// final(). Prefs passed with --set play the part of earlier progress, while the settings test uses
// nextLaunch() to see what a real restart keeps. The helpers here read single flags from a dump;
// activeSelf takes the object's own flag, which the dump keeps apart from activeInHierarchy.
bool activeSelf(const json& dump, const std::string& path) { return objectIn(dump, path).at("active").get<bool>(); }
bool interactable(const json& dump, const std::string& path) { return fieldsOf(dump, path, "Button")["interactable"].get<bool>(); }
std::string levelButton(int n) { return "/LevelCanvas/Levels/Level" + std::to_string(n); }
// Looks at the first component of the type. A missing one throws instead of returning false, so a
// renamed or removed component can't pass for a disabled one in the mute checks.
bool componentEnabled(const json& dump, const std::string& path, const std::string& type) {
    for (const auto& c : objectIn(dump, path).at("components"))
        if (c.at("type") == type) return c.at("enabled").get<bool>();
    throw std::runtime_error("no " + type + " on " + path);
}

} // namespace

TEST(MenuRoadTest, AFreshLaunchShowsTheSplashProgressThenTheMenuAtItsDefaults) {
    test::ScriptedRun run("menu_fresh_start.txt");
    run.fromSplash();
    // The snapshots lie close together so that a label shown for a short time is still caught.
    run.snapshotsEvery(0.05, 3.5, 1.0 / 60.0);
    const auto result = run.run(4.0, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> labels;
    for (const auto& [t, dump] : run.snapshots()) {
        if (dump["scene"] != "Splash") continue;
        const std::string label = dump["texts"]["/Canvas/Loading"];
        // A label is noted when it differs from the one before, so a run of "", "", "Loading 0%",
        // "Loading 0%", "Loading 90%" becomes three entries. A label that came back later would be
        // entered again, so progress that fell would break the comparison below.
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Loading 0%", "Loading 90%"})) << "rising, never Loading 100%";
    const json& menu = run.final();
    ASSERT_EQ(menu["scene"], "MenuScene");
    EXPECT_TRUE(activeSelf(menu, "/MenuCanvas/SettingsPanel/High/Selected"));
    EXPECT_FALSE(activeSelf(menu, "/MenuCanvas/SettingsPanel/Medium/Selected"));
    EXPECT_EQ(menu["quality"]["level"], 6);
    EXPECT_EQ(fieldsOf(menu, "/MenuCanvas/SettingsPanel/Volume", "Slider")["value"], 1.0);
    EXPECT_EQ(menu["listenerVolume"], 1.0);
    EXPECT_FALSE(menu["prefs"].contains("Mode")) << "nothing stored: mode free by default";
    EXPECT_EQ(menu["timeScale"], 1.0);
    const json& music = fieldsOf(menu, "/Sound", "AudioSource");
    EXPECT_TRUE(music["playing"].get<bool>());
    // The clip is compared with the SoundManager's own field, so changing the menu music in the
    // content doesn't break the test.
    EXPECT_EQ(music["clip"], fieldsOf(menu, "/Sound", "SoundManager")["menuSound"]);
}

TEST(MenuRoadTest, WithDeletePrefsSetTheSplashWipesTheStoredProgress) {
    test::TempDir content;
    // deletePrefs is set in the scene file, so the test edits a temporary copy of the content;
    // editing the shared directory would wipe the prefs in the other tests too.
    std::filesystem::copy(SKYSHIFT_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    json splash = json::parse(std::ifstream(content.path() / "scenes" / "Splash.json"));
    // The flag is put on the object's first component, so this relies on the component that reads
    // deletePrefs being first in the scene file.
    for (auto& object : splash["objects"])
        if (object["name"] == "Splash") object["components"][0]["deletePrefs"] = true;
    content.write("scenes/Splash.json", splash.dump(1));

    test::ScriptedRun run("menu_fresh_start.txt");
    run.fromSplash();
    const auto result = run.run(4.0, {"--content", content.path().string(), "--set", "COINSEARNED=900", "--set",
                                      "UNLOCKLEVEL=4", "--set", "playerTwo=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& menu = run.final();
    ASSERT_EQ(menu["scene"], "MenuScene");
    // The whole prefs object must be empty, which covers more than the three keys set above: the
    // menu may not write defaults of its own on the way in either.
    EXPECT_EQ(menu["prefs"], json::object());
    EXPECT_EQ(menu["texts"]["/MenuCanvas/Coins/Value"], "0");
}

TEST(MenuRoadTest, CareerRoadBuysVehicleTwoPlaysLevelOneAndComesBackToLevelTwoUnlocked) {
    test::ScriptedRun run("menu_career_road.txt");
    run.fromSplash();
    // The times follow the script: before the purchase, just after it, on the level selection,
    // inside level 1 and back in the menu. They have to move along with the script's timing.
    for (double t : {3.9, 4.1, 4.3, 5.0, 11.4}) run.snapshotAt(t);
    const auto result = run.run(11.5, {"--set", "COINSEARNED=1200"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& locked = run.at(3.9);
    EXPECT_TRUE(isActive(locked, "/PromoPanel")) << "the card greets the launch's first menu";
    EXPECT_TRUE(isActive(locked, "/Showroom/Turntable/Bike2"));
    EXPECT_FALSE(isActive(locked, "/ShowroomCanvas/Play"));
    EXPECT_TRUE(isActive(locked, "/ShowroomCanvas/Lock"));
    EXPECT_EQ(prefOf(locked, "SELECTEDPlayer"), 2);

    const json& bought = run.at(4.1);
    // Vehicle two costs 1000: 1200 coins before, 200 after.
    EXPECT_EQ(prefOf(bought, "COINSEARNED"), 200);
    EXPECT_EQ(prefOf(bought, "playerTwo"), 1);
    // The text is compared exactly, leading spaces included.
    EXPECT_EQ(bought["texts"]["/ShowroomCanvas/Success/Text"], "      You have successfully Unlock Car.");
    EXPECT_TRUE(isActive(bought, "/ShowroomCanvas/Play"));
    EXPECT_FALSE(isActive(bought, "/ShowroomCanvas/Panels/Panel2/LockOverlay/Unlock"));

    const json& levels = run.at(4.3);
    EXPECT_TRUE(isActive(levels, "/LevelCanvas"));
    EXPECT_EQ(levels["texts"]["/LevelCanvas/Coins/Value"], "200");
    EXPECT_TRUE(interactable(levels, levelButton(1)));
    // Nothing is stored for UNLOCKLEVEL yet, so level 1 is the one button of the ten that can be
    // pressed.
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(interactable(levels, levelButton(n))) << n;

    const json& level = run.at(5.0);
    EXPECT_EQ(level["scene"], "For AI Testing");
    EXPECT_EQ(prefOf(level, "LEVEL"), 1);
    EXPECT_EQ(prefOf(level, "Mode"), "CareerMode");
    EXPECT_TRUE(isActive(level, "/Bike2"));
    EXPECT_TRUE(isActive(level, "/Levels/Level1"));

    const json& again = run.at(11.4);
    EXPECT_EQ(again["scene"], "MenuScene");
    EXPECT_FALSE(isActive(again, "/PromoPanel")) << "and only that one";
    // Finishing level 1 moves the unlock by one step: level 2 opens and loses its lock, level 3
    // stays shut.
    EXPECT_EQ(prefOf(again, "UNLOCKLEVEL"), 2);
    EXPECT_TRUE(interactable(again, levelButton(1)));
    EXPECT_TRUE(interactable(again, levelButton(2)));
    EXPECT_FALSE(isActive(again, levelButton(2) + "/Lock"));
    EXPECT_FALSE(interactable(again, levelButton(3)));
}

TEST(MenuRoadTest, BuyingVehicleFourOwnsVehicleFiveWhichOffersNoUnlockButton) {
    test::ScriptedRun run("menu_shared_unlock.txt");
    run.fromSplash();
    run.snapshotAt(4.5);
    const auto result = run.run(4.6, {"--set", "COINSEARNED=2600"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& five = run.at(4.5);
    // Vehicle four costs 2500: 2600 coins before, 100 after. Nothing more is taken for vehicle
    // five.
    EXPECT_EQ(prefOf(five, "COINSEARNED"), 100);
    EXPECT_EQ(prefOf(five, "playerFour"), 1);
    // Vehicle five is the selected one here, yet the purchase is stored under playerFour; that key
    // alone has to bring up Play and hide the lock.
    EXPECT_EQ(prefOf(five, "SELECTEDPlayer"), 5);
    EXPECT_TRUE(isActive(five, "/ShowroomCanvas/Play"));
    EXPECT_FALSE(isActive(five, "/ShowroomCanvas/Lock"));
    EXPECT_FALSE(isActive(five, "/ShowroomCanvas/Panels/Panel5/LockOverlay/Unlock"));
}

TEST(MenuRoadTest, OneCoinTooFewShowsTheNoticeForThreeSecondsAndStoresNothing) {
    test::ScriptedRun run("menu_shared_unlock.txt");
    run.fromSplash();
    // The notice is up at 7.1 and gone at 7.3, so with three seconds on screen it must have
    // appeared between 4.1 and 4.3, which is why the first look is at 4.3.
    for (double t : {4.3, 7.1, 7.3}) run.snapshotAt(t);
    // One coin below the price of 2500, with the same script as the successful purchase, so the
    // coins are the difference between the two runs.
    const auto result = run.run(7.4, {"--set", "COINSEARNED=2499"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(isActive(run.at(4.3), "/ShowroomCanvas/NotCash"));
    EXPECT_TRUE(isActive(run.at(7.1), "/ShowroomCanvas/NotCash"));
    EXPECT_FALSE(isActive(run.at(7.3), "/ShowroomCanvas/NotCash"));
    EXPECT_EQ(prefOf(run.final(), "COINSEARNED"), 2499);
    EXPECT_FALSE(run.final()["prefs"].contains("playerFour"));
}

TEST(MenuRoadTest, FreeRidePlayLoadsTheGameplaySceneAtOnce) {
    test::ScriptedRun run("menu_free_ride.txt");
    run.fromSplash();
    run.snapshotAt(3.75);
    const auto result = run.run(4.2, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run.at(3.75)["scene"], "For AI Testing");
    // Career levels load this same scene, so the scene name alone doesn't prove a free ride; the
    // stored mode and the active free ride coins do.
    EXPECT_EQ(prefOf(run.final(), "Mode"), "free");
    EXPECT_TRUE(isActive(run.final(), "/FreeRide/Coins"));
}

TEST(MenuRoadTest, VolumeAndQualitySurviveARestartButMuteDoesNot) {
    test::ScriptedRun run("menu_settings.txt");
    run.fromSplash();
    run.snapshotAt(3.75);
    auto result = run.run(4.0, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run.at(3.75)["quality"]["level"], 3) << "applied at once";
    const json& muted = run.final();
    // Muting leaves the volume at 0.35 and shows in the two disabled audio sources below, which is
    // how the volume can outlast a restart while the mute does not. The tolerance is there because
    // 0.35 has no exact binary form.
    EXPECT_NEAR(muted["listenerVolume"].get<double>(), 0.35, 1e-6);
    EXPECT_NEAR(prefOf(muted, "sounds").get<double>(), 0.35, 1e-6);
    EXPECT_EQ(prefOf(muted, "Quality"), 3);
    EXPECT_EQ(prefOf(muted, "Ghost"), 0);
    EXPECT_FALSE(componentEnabled(muted, "/Sound", "AudioSource"));
    EXPECT_FALSE(componentEnabled(muted, "/Sound/Effects", "AudioSource"));

    // The second launch gets no --set options, so the values checked from here on come from what
    // the first one stored.
    run.nextLaunch("menu_fresh_start.txt");
    result = run.run(4.0, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& restarted = run.final();
    ASSERT_EQ(restarted["scene"], "MenuScene");
    EXPECT_NEAR(restarted["listenerVolume"].get<double>(), 0.35, 1e-6);
    EXPECT_NEAR(fieldsOf(restarted, "/MenuCanvas/SettingsPanel/Volume", "Slider")["value"].get<double>(), 0.35, 1e-6);
    EXPECT_EQ(restarted["quality"]["level"], 3);
    EXPECT_TRUE(activeSelf(restarted, "/MenuCanvas/SettingsPanel/Medium/Selected"));
    EXPECT_FALSE(activeSelf(restarted, "/MenuCanvas/SettingsPanel/High/Selected"));
    EXPECT_TRUE(componentEnabled(restarted, "/Sound", "AudioSource"));
    EXPECT_TRUE(fieldsOf(restarted, "/Sound", "AudioSource")["playing"].get<bool>());
    EXPECT_TRUE(isActive(restarted, "/MenuCanvas/SoundOff"));
    // The stored Ghost value 0 has to come back as the label's OFF.
    EXPECT_EQ(restarted["texts"]["/MenuCanvas/SettingsPanel/Ghost/Label"], "GHOST: OFF");
}

TEST(MenuRoadTest, YesInTheExitDialogEndsTheRun) {
    test::ScriptedRun run("menu_quit.txt");
    run.fromSplash();
    // The 30 s are just an upper limit. The run has to end by itself, which the game time below 5
    // s proves.
    const auto result = run.run(30.0, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(run.final()["quitRequested"].get<bool>());
    EXPECT_LT(run.final()["gameTime"].get<double>(), 5.0);
}
