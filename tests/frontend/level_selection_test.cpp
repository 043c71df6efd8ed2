// The play button of the showroom, the level buttons and their locks, and the bare selector.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "frontend/LevelSelectionManager.hpp"
#include "menu_world.hpp"

namespace {

// Walks from the main menu through the mode choice and the showroom to the level buttons or
// straight into the gameplay scene. Tests store progress through PrefsManager first, then call
// playIn, which ends on a press that does not step the world. What the press shows at once can
// therefore be checked before a frame is run, and the scene switch after it. The last test leaves
// this path and drives a selector component by itself.
std::string levelButton(int n) { return "/LevelCanvas/Levels/Level" + std::to_string(n); }

class LevelSelectionTest : public ::testing::Test {
protected:
    // The mode is the name of a button in the modes panel. The final press runs no frame, so
    // callers step the world themselves when they need its later effects.
    void playIn(const char* mode) {
        menu.open();
        ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
        ASSERT_TRUE(menu.click(std::string("/MenuCanvas/Modes/") + mode));
        ASSERT_TRUE(press("/ShowroomCanvas/Play"));
    }
    // Presses without stepping: a scene load asked for switches at the next frame.
    bool press(const std::string& path) { return menu.world.component<eng::Button>(path).click(); }
    test::MenuWorld menu;
};

class LevelLockTest : public LevelSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLockTest, ButtonsUpToTheUnlockLevelOpenAndTheRestStayLocked) {
    const int unlocked = GetParam();
    // Zero leaves the preference unset, as on a first start, where level 1 alone is expected to be
    // open.
    if (unlocked) PrefsManager::SetLevelLocking(unlocked);
    playIn("Career");
    menu.world.frames(1);
    ASSERT_TRUE(menu.shown("/LevelCanvas"));
    const int expected = unlocked ? unlocked : 1;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        auto& button = menu.world.component<eng::Button>(levelButton(n));
        EXPECT_EQ(button.interactable, n <= expected);
        // A locked button stays enabled; the lock works through interactable and the Lock object
        // shown on it.
        EXPECT_TRUE(button.enabled());
        EXPECT_EQ(menu.shown(levelButton(n) + "/Lock"), n > expected);
    }
    // With all ten levels open there is no next button to try.
    if (expected < 10) {
        EXPECT_FALSE(menu.click(levelButton(expected + 1)));
    }
    EXPECT_EQ(menu.world.engine().activeSceneName(), "MenuScene");
}

INSTANTIATE_TEST_SUITE_P(LevelSelection, LevelLockTest, ::testing::Values(0, 2, 7, 10));

TEST_F(LevelSelectionTest, CareerPlayShowsTheLevelsWithTheBalanceAndALevelStartsTheGameplayScene) {
    PrefsManager::SetCoinsValue(42);
    PrefsManager::SetLevelLocking(3);
    // Starts at a level other than the one pressed, so the 3 read back must come from the button.
    PrefsManager::SetCurrentLevel(1);
    playIn("Career");
    menu.world.frames(1);
    EXPECT_EQ(menu.text("/LevelCanvas/Coins/Value"), "42");
    ASSERT_TRUE(press(levelButton(3)));
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3);
    // Has to be checked before the next frame, when the scene switches.
    EXPECT_TRUE(menu.shown("/Loading"));
    menu.world.frames(1);
    EXPECT_EQ(menu.world.engine().activeSceneName(), "For AI Testing");
}

// Each button tells the mission and, once the level is open, the stars it earned and its best
// time; a level never ridden shows three empty stars and no time.
TEST_F(LevelSelectionTest, LevelButtonsShowTheMissionKindAndTheRecordsOfOpenLevels) {
    PrefsManager::SetLevelLocking(3);
    PrefsManager::SetBestTime(1, 15.73f);
    PrefsManager::SetBestStars(1, 3);
    PrefsManager::SetBestTime(2, 75.f);
    PrefsManager::SetBestStars(2, 1);
    PrefsManager::SetBestStars(4, 2); // a record above the unlock level stays hidden with the level
    PrefsManager::SetBestTime(4, 30.f);
    playIn("Career");
    menu.world.frames(1);
    // Stars are filled first and then empty, three in all, and times read as minutes, seconds and
    // tenths: 15.73 gives 0:15.7 and 75 gives 1:15.0. Level 3 is open without a record, while
    // level 4 has a record but is locked, so its texts stay empty. The mission kind shows either
    // way.
    const struct {
        int level;
        const char* kind;
        const char* stars;
        const char* best;
    } cards[] = {
        {1, "checkpoints", "\u2605\u2605\u2605", "best 0:15.7"},
        {2, "passenger", "\u2605\u2606\u2606", "best 1:15.0"},
        {3, "sky rings", "\u2606\u2606\u2606", ""},
        {4, "race, 2 laps", "", ""},
        {10, "final run", "", ""},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.level);
        EXPECT_EQ(menu.text(levelButton(card.level) + "/Kind"), card.kind);
        EXPECT_EQ(menu.text(levelButton(card.level) + "/Stars"), card.stars);
        EXPECT_EQ(menu.text(levelButton(card.level) + "/Best"), card.best);
    }
}

TEST_F(LevelSelectionTest, BackFromTheLevelsReturnsToTheShowroom) {
    playIn("Career");
    menu.world.frames(1);
    ASSERT_TRUE(menu.click("/LevelCanvas/Back"));
    EXPECT_FALSE(menu.shown("/LevelCanvas"));
    EXPECT_TRUE(menu.shown("/ShowroomCanvas"));
}

TEST_F(LevelSelectionTest, FreeRidePlayLoadsTheGameplaySceneAtOnceAndKeepsTheLevel) {
    // A value that differs from the default start, so an overwrite on the way into free ride would
    // be noticed.
    PrefsManager::SetCurrentLevel(5);
    playIn("FreeRide");
    EXPECT_FALSE(menu.shown("/LevelCanvas"));
    EXPECT_TRUE(menu.shown("/FreeRideLoading"));
    menu.world.frames(1);
    EXPECT_EQ(menu.world.engine().activeSceneName(), "For AI Testing");
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 5);
}

TEST(StandAloneLevelSelectorTest, StoresTheLevelAndLoadsTheGameplaySceneByIndexWhenAsked) {
    test::MenuWorld menu;
    menu.open();
    auto& selector = menu.world.object("/Selection").addComponent<LevelSelectionManager>();
    selector.SetLevelValue(6);
    // Two frames pass to show that storing a level does not load anything on its own.
    menu.world.frames(2);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 6);
    EXPECT_EQ(menu.world.engine().activeSceneName(), "MenuScene");
    selector.LoadGamePlay();
    menu.world.frames(1);
    EXPECT_EQ(menu.world.engine().activeSceneIndex(), 2);
}

} // namespace
