// The two test screens of the "TestPanels" scene.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"

namespace {

// The buttons to press, in order and named relative to "/Panels/", and the panels that must be
// active at the end. Panels not listed must be inactive.
struct PanelCase {
    const char* name;
    std::vector<std::string> presses;
    std::vector<std::string> shown; // of GameOn, Pause, GameOver, Success, AdsMenu, AdsSelection
};

const std::vector<std::string> kPanels = {"GameOn", "Pause", "GameOver", "Success", "AdsMenu", "AdsSelection"};

class TestPanelsTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(TestPanelsTest, EachButtonShowsItsPanel) {
    test::HeadlessWorld world({.copyGameContent = true});
    world.loadGameScene("TestPanels");
    world.frames(1);
    // Kept to compare at the end: none of these presses, Pause included, may change the speed of
    // the game.
    const float timeScale = world.engine().time().timeScale();
    // The order counts, as a later button can sit on a panel that an earlier one opened, such as
    // Back on GameOver.
    for (const auto& press : GetParam().presses) {
        ASSERT_TRUE(world.component<eng::Button>("/Panels/" + press).click()) << press;
        world.frames(1);
    }
    // Goes through all six panels and not just the expected ones, so a panel left open by mistake
    // fails too.
    for (const auto& panel : kPanels) {
        const bool expected = std::find(GetParam().shown.begin(), GetParam().shown.end(), panel) != GetParam().shown.end();
        EXPECT_EQ(world.object("/Panels/" + panel).activeSelf(), expected) << panel;
    }
    EXPECT_EQ(world.engine().time().timeScale(), timeScale);
    // Pressing through the panels must store no preference at all.
    EXPECT_TRUE(world.engine().prefs().entries().empty());
}

// The panels form two independent groups: one of GameOn, Pause, GameOver and Success is active,
// and one of AdsMenu and AdsSelection. A press changes only its own group.
INSTANTIATE_TEST_SUITE_P(
    TestPanels, TestPanelsTest,
    ::testing::Values(PanelCase{"Start", {}, {"GameOn", "AdsMenu"}},
                      PanelCase{"Pause", {"GameOn/Pause"}, {"Pause", "AdsMenu"}},
                      PanelCase{"GameOver", {"GameOn/GameOver"}, {"GameOver", "AdsMenu"}},
                      PanelCase{"Success", {"GameOn/Success"}, {"Success", "AdsMenu"}},
                      PanelCase{"BackToPlay", {"GameOn/GameOver", "GameOver/Back"}, {"GameOn", "AdsMenu"}},
                      PanelCase{"Selection", {"AdsMenu/Selection"}, {"GameOn", "AdsSelection"}},
                      PanelCase{"SelectionAndBack", {"AdsMenu/Selection", "AdsSelection/MainMenu"}, {"GameOn", "AdsMenu"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestPanelsSceneTest, MenuButtonLoadsTheMenuSceneAndGamePlayNamesAMissingScene) {
    test::HeadlessWorld world({.copyGameContent = true});
    world.loadGameScene("TestPanels");
    world.frames(1);
    ASSERT_TRUE(world.component<eng::Button>("/Panels/AdsMenu/Selection").click());
    ASSERT_TRUE(world.component<eng::Button>("/Panels/AdsSelection/GamePlay").click());
    world.frames(2);
    // A scene missing from the build list leaves the current one running with a log line, so the
    // test can go on pressing its buttons.
    EXPECT_EQ(world.engine().activeSceneName(), "TestPanels");
    EXPECT_TRUE(world.log().contains("scene 'GamePlay' is not in the build list"));
    ASSERT_TRUE(world.component<eng::Button>("/Panels/GameOn/Pause").click());
    ASSERT_TRUE(world.component<eng::Button>("/Panels/Pause/Menu").click());
    // Checked before the next frame, while the panel still exists: the button hides it at once,
    // and the scene changes only when the frame runs.
    EXPECT_FALSE(world.object("/Panels/Pause").activeSelf());
    world.frames(1);
    EXPECT_EQ(world.engine().activeSceneName(), "MenuScene");
}

} // namespace
