/*
 * Runs the level's screens in a small headless scene and checks what they do to the clock, the
 * volume, the visible panels and the progression events. The fixture stores mode and level, loads
 * the scene and steps one frame; the tests then call the screens component directly and let time
 * pass in frames or seconds. Events collect in the engine and outlast a scene load, so an expected
 * list holds everything since the start of the test. Two tests without the fixture cover the sound
 * manager, which has to stay a single instance across loads.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "common/level_fixtures.hpp"
#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/audio/audio.hpp"
#include "play/UIManagerObject.hpp"

using nlohmann::json;

namespace {

class LevelScreensTest : public ::testing::Test {
protected:
    // Mode and level are stored before the load because the objects read them while they start,
    // for the objective text and the start event. A test that needs another preference, such as
    // the volume, has to set it before calling this. The frame afterwards lets the scene start up.
    void start(const std::string& mode, int level) {
        PrefsManager::SetGameMode(mode);
        PrefsManager::SetCurrentLevel(level);
        world.loadScene("For AI Testing", test::levelScreensObjects());
        world.frames(1);
    }
    UIManagerObject& screens() { return world.component<UIManagerObject>("/Screens"); }
    // Looks at the object's own switch only, so a panel counts as shown even if a parent is
    // inactive.
    bool shown(const std::string& path) { return world.object(path).activeSelf(); }
    float timeScale() { return world.engine().time().timeScale(); }
    std::vector<std::string> progressions() {
        std::vector<std::string> out;
        // The type is checked first, as only progression events are expected to carry both keys.
        // Each entry reads as status, space, progression, for example "fail Mode CareerMode Level
        // 2".
        for (const auto& e : eng::Analytics::of(world.engine()).events())
            if (e.value("type", "") == "progression") out.push_back(e["status"].get<std::string>() + " " + e["progression"].get<std::string>());
        return out;
    }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(LevelScreensTest, CareerLevelStartsRunningWithItsObjectiveMusicAndStartEvent) {
    start("CareerMode", 4);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(UIManagerObject::instance, &screens());
    EXPECT_TRUE(shown("/Screens/Objective"));
    EXPECT_EQ(world.component<eng::Text>("/Screens/Objective/Text").text, "Objective 4");
    EXPECT_EQ(world.component<eng::Text>("/Screens/HUD/Timer").text, "200");
    EXPECT_EQ(progressions(), std::vector<std::string>{"start Mode CareerMode Level 4"});
    const auto& music = world.component<eng::AudioSource>("/Sound");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, SoundManager::Instance->BgSound);
}

TEST_F(LevelScreensTest, FreeRideShowsTheFixedObjectiveWhateverTheLevel) {
    start("free", 7);
    EXPECT_EQ(world.component<eng::Text>("/Screens/Objective/Text").text,
              "Change Into fly mode and collect more rings to collect more coins.");
    // The objective ignores the level here, but the event still carries its number.
    EXPECT_EQ(progressions(), std::vector<std::string>{"start Mode free Level 7"});
}

TEST_F(LevelScreensTest, PauseMutesAndResumeRestoresTheStoredVolume) {
    // Neither silent nor full volume, so a resume that went back to 1 instead of the stored value
    // would be noticed.
    PrefsManager::SetSound(0.35f);
    start("CareerMode", 1);
    EXPECT_FLOAT_EQ(world.engine().listenerVolume(), 0.35f);
    screens().ShowPauseMenu();
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_EQ(world.engine().listenerVolume(), 0.f);
    EXPECT_TRUE(shown("/Screens/Pause"));
    EXPECT_FALSE(shown("/Screens/HUD"));
    screens().HidePauseMenu();
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FLOAT_EQ(world.engine().listenerVolume(), 0.35f);
    EXPECT_FALSE(shown("/Screens/Pause"));
}

TEST_F(LevelScreensTest, DialogHidesAreNeverCancelled) {
    start("CareerMode", 1);
    screens().ShowCheckpointDialog();
    const auto& praise = screens().AllCheckpointDialog;
    const std::string first = world.component<eng::Text>("/Screens/Dialog/Line").text;
    // Which line of praise comes up is left open; it only has to be one from the list.
    EXPECT_NE(std::find(praise.begin(), praise.end(), first), praise.end());
    EXPECT_TRUE(shown("/Screens/Dialog"));
    world.seconds(1.0);
    // Asks for 10 s at 1.0 s into the first dialog, whose hide is still due at 1.5 s. At 1.4 s the
    // panel is up and at 1.6 s it is gone, long before the custom dialog's own time has run out.
    screens().ShowCustomDialog("Good ! now Go to Destination point to drop Pessanger", 10.f);
    world.seconds(0.4);
    EXPECT_TRUE(shown("/Screens/Dialog"));
    world.seconds(0.2);
    EXPECT_FALSE(shown("/Screens/Dialog")) << "the first dialog's hide, 1.5 s after it, hides the custom one";
}

TEST_F(LevelScreensTest, FailingWaitsForRunningGameTimeAndFreezes) {
    start("CareerMode", 2);
    // With the clock stopped the five seconds below must not count towards the delay of 2 s. Once
    // it runs again, 1.9 s is still too early and 2.1 s is past it.
    world.engine().time().setTimeScale(0.f);
    screens().ShowLevelFailAfter(2.f, "Crashed");
    world.seconds(5);
    EXPECT_FALSE(shown("/Screens/Failed"));
    world.engine().time().setTimeScale(1.f);
    world.seconds(1.9);
    EXPECT_FALSE(shown("/Screens/Failed"));
    world.seconds(0.2);
    EXPECT_TRUE(shown("/Screens/Failed"));
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_FALSE(shown("/Screens/HUD"));
    EXPECT_EQ(progressions().back(), "fail Mode CareerMode Level 2");
    EXPECT_FALSE(world.log().contains("Crashed")) << "the reason is shown nowhere";
    // Reset has to undo both effects of the failure, the panel and the stopped clock.
    screens().Reset();
    EXPECT_FALSE(shown("/Screens/Failed"));
    EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(LevelScreensTest, CompletionRunsTheGameAndReportsTheLevelJustPlayed) {
    start("CareerMode", 3);
    // Stopped on purpose, so that the time scale of 1 checked below can only come from showing the
    // completion screen.
    world.engine().time().setTimeScale(0.f);
    screens().ShowLevelComplete();
    EXPECT_TRUE(shown("/Screens/Complete"));
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(shown("/Screens/HUD"));
    EXPECT_EQ(progressions(), (std::vector<std::string>{"start Mode CareerMode Level 3", "complete Mode CareerMode Level 3"}));

    // The first end screen wins: a second completion and a failure after it change nothing.
    screens().ShowLevelCompleteAfter(2.f);
    // The failure would fall due after 1 s and the second completion after 2 s, so 2.1 s passes
    // both. The direct call to LevelFail then tries the way without a delay.
    screens().ShowLevelFailAfter(1.f, "Crashed");
    world.seconds(2.1);
    screens().LevelFail();
    EXPECT_FALSE(shown("/Screens/Failed"));
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(progressions(), (std::vector<std::string>{"start Mode CareerMode Level 3", "complete Mode CareerMode Level 3"}));
}

TEST_F(LevelScreensTest, LeavingLoadsThroughTheLoadingScreen) {
    // The menu scene must be known to the world before the redirect, which loads it by name.
    world.addScene("MenuScene", json::array({{{"name", "Menu"}}}));
    start("CareerMode", 1);
    screens().RedirectToHome();
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_TRUE(shown("/Screens/Loading"));
    // The clock stands still at this point, so the change of scene must not depend on game time;
    // three frames have to be enough.
    world.frames(3);
    EXPECT_EQ(world.engine().activeSceneName(), "MenuScene");
    EXPECT_NE(world.engine().find("/Sound"), nullptr) << "the sound manager survives";
    EXPECT_EQ(world.engine().find("/Screens"), nullptr);
}

TEST_F(LevelScreensTest, ReplayStartsTheLevelAgainWithANewStartEvent) {
    start("CareerMode", 5);
    screens().LevelFail();
    // The failed panel has to go at once, before the reload has happened; the frames after it
    // carry out the load. The old events stay in the list, so the replay shows up as a second
    // start behind the failure.
    screens().ReplayButtonEvent();
    EXPECT_FALSE(shown("/Screens/Failed"));
    world.frames(3);
    EXPECT_EQ(world.engine().activeSceneName(), "For AI Testing");
    EXPECT_EQ(progressions(), (std::vector<std::string>{"start Mode CareerMode Level 5", "fail Mode CareerMode Level 5",
                                                        "start Mode CareerMode Level 5"}));
}

TEST_F(LevelScreensTest, TimerSetTakesTheTableValueForLevelsOneToTen) {
    start("CareerMode", 1);
    const struct { int level; float timer; } cases[] = {{6, 106.f}, {1, 108.f}, {10, 200.f}, {0, 200.f}, {11, 200.f}};
    for (const auto& c : cases) {
        // Put back before each case so that no value carries over from the one before. Level 6
        // must change 200 to 106, while 0 and 11 lie outside the table and must leave 200
        // standing.
        screens().timer = 200.f;
        screens().TimerSet(c.level);
        EXPECT_EQ(screens().timer, c.timer) << c.level;
    }
    EXPECT_EQ(world.component<eng::Text>("/Screens/HUD/Timer").text, "200") << "the HUD is not updated";
}

TEST(SoundManagerTest, ASecondSoundManagerRemovesItselfAndTheFirstKeepsPlaying) {
    test::HeadlessWorld world;
    world.loadScene("For AI Testing", test::levelScreensObjects());
    world.frames(1);
    SoundManager* first = SoundManager::Instance;
    ASSERT_NE(first, nullptr);
    // Loads a scene made of just the first fixture object, which brings a second sound manager in
    // beside the surviving one.
    world.loadScene("MenuScene", json::array({test::levelScreensObjects()[0]}));
    world.frames(2);
    EXPECT_EQ(SoundManager::Instance, first);
    int managers = 0;
    // Counts components over the whole engine rather than objects by name, so a leftover manager
    // is found wherever it sits. The comparison adds 1 for an object that has one and 0 otherwise.
    world.engine().forEachObject([&](eng::GameObject& o) { managers += o.getComponent<SoundManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(first->gameObject().getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_TRUE(eng::Analytics::of(world.engine()).isInitialized());
}

TEST(SoundManagerTest, AClickCutsOffTheClickBeforeIt) {
    test::HeadlessWorld world;
    world.loadScene("For AI Testing", test::levelScreensObjects());
    world.frames(1);
    // Both clicks are played in the same frame, with no step between them; the effects source must
    // still be playing afterwards, so the second call may not leave it stopped.
    auto* effects = world.object("/Sound/Effects").getComponent<eng::AudioSource>();
    SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
    SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
    EXPECT_TRUE(effects->isPlaying());
}
