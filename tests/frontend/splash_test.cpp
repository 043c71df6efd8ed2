// The splash's hand-over to the menu and the small loading-screen components.
#include <gtest/gtest.h>

#include <set>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"

using nlohmann::json;

namespace {

// A child object with an empty Text. Under a parent named "Splash" its path is "/Splash/Label",
// which the component's m_Text refers to.
json loadingLabel() { return {{"name", "Label"}, {"components", {{{"type", "Text"}}}}}; }

// Steps the splash frame by frame at 60 frames a second and notes each text the label takes, until
// the scene changes by itself.
TEST(SplashTest, WaitsThreeSecondsThenLoadsTheMenuShowingTheProgressButNeverAHundred) {
    test::HeadlessWorld world({.copyGameContent = true});
    world.engine().loadScene(0);
    world.frames(1);
    // The label belongs to the splash scene, so every read below comes after a check that this
    // scene is still active.
    auto& label = world.component<eng::Text>("/Canvas/Loading");
    std::vector<std::string> labels;
    int frame = 1;
    // The limit of 600 frames, ten seconds, ends the loop if the menu never loads; the scene check
    // after it then fails.
    for (; frame < 600 && world.engine().activeSceneName() == "Splash"; ++frame) {
        // Only changes are noted, so a text that stands for many frames gives one entry.
        if (labels.empty() || labels.back() != label.text) labels.push_back(label.text);
        world.frames(1);
        // 3 * 60 is the wait in frames. Until it is over the label must stay empty.
        if (world.engine().activeSceneName() == "Splash" && frame < 3 * 60) {
            EXPECT_EQ(label.text, "") << frame;
        }
    }
    EXPECT_EQ(world.engine().activeSceneName(), "MenuScene");
    // Leaving after 180 frames gives 3.0; the tolerance of 0.1 allows six frames either way.
    EXPECT_NEAR(frame / 60.0, 3.0, 0.1);
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Loading 0%", "Loading 90%"}));
    EXPECT_TRUE(world.log().contains("Pro :0"));
    EXPECT_TRUE(world.object("/Sound").survivesSceneLoads()) << "the splash's sound manager plays on";
}

TEST(SplashTest, WithDeletePrefsAPlayerWithProgressStartsOver) {
    test::HeadlessWorld world({.copyGameContent = true});
    // Stored before the scene loads, so there is progress of three kinds for the component to wipe
    // when it starts.
    PrefsManager::SetLevelLocking(5);
    PrefsManager::SetCoinsValue(900);
    PrefsManager::SetPlayerThreeState(1);
    world.loadScene("Wipe", json::array({{{"name", "Splash"},
                                          {"components", {{{"type", "SplashManager"}, {"deletePrefs", true}, {"m_Text", "/Splash/Label"}}}},
                                          {"children", {loadingLabel()}}}}));
    world.frames(2);
    // Wiped level progress reads as 1 and not 0, unlike the coins and the vehicle state.
    EXPECT_EQ(PrefsManager::GetLevelLocking(), 1);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(PrefsManager::GetPlayerThreeState(), 0);
}

// One loading bar: the component that fills it, the endpoint its counter runs to, the time scale
// and the fill expected after one second.
struct FillCase {
    const char* type;
    float endpoint;
    float timeScale;
    float fillAfterOneSecond;
};

class LoadingFillTest : public ::testing::TestWithParam<FillCase> {};

// The bar is shown twice. The second round proves that hiding it resets both the fill and the
// counter, since it must reach the same value again.
TEST_P(LoadingFillTest, CreepsUntilTheCounterRunsOutAndStartsEmptyWhenShownAgain) {
    const FillCase& c = GetParam();
    test::HeadlessWorld world;
    world.loadScene("Loading", json::array({{{"name", "Screen"},
                                             {"components", {{{"type", c.type}, {"endpoint", c.endpoint}}}},
                                             {"children", {{{"name", "Bar"}, {"components", {{{"type", "Image"}, {"fillAmount", 0}}}}}}}}}));
    // Lets the component start before the case's time scale is set. FilledLoading puts the scale
    // to 1 on its first start and would overwrite it.
    world.frames(1);
    world.engine().time().setTimeScale(c.timeScale);
    auto& bar = world.component<eng::Image>("/Screen/Bar");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        world.object("/Screen").setActive(true);
        world.engine().time().setTimeScale(c.timeScale);
        world.seconds(1.0);
        EXPECT_NEAR(bar.fillAmount(), c.fillAfterOneSecond, 0.02f);
        world.object("/Screen").setActive(false);
        // Checked without running a frame: hiding the screen has to empty the bar at once.
        EXPECT_EQ(bar.fillAmount(), 0.f);
    }
}

// The counter takes one step a frame, so an endpoint of 50 stops the fill after 50/60 of a second:
// about 0.083 at a rate of 0.1 a second, and 0.5 at 0.6. An endpoint of 6000 outlasts the second
// and gives the full rate. At time scale 0 nothing is filled.
INSTANTIATE_TEST_SUITE_P(Splash, LoadingFillTest,
                         ::testing::Values(FillCase{"FilledLoading", 50, 1, 50.f / 60.f * 0.1f},
                                           FillCase{"filled", 50, 1, 50.f / 60.f * 0.6f},
                                           FillCase{"FilledLoading", 6000, 1, 0.1f},
                                           FillCase{"filled", 6000, 1, 0.6f},
                                           FillCase{"filled", 6000, 0, 0.f}));

TEST(LoadingScreenTest, FilledLoadingRestartsTimeWhenItFirstStarts) {
    test::HeadlessWorld world;
    world.loadScene("Loading", json::array({{{"name", "Screen"},
                                             {"active", false},
                                             {"components", {{{"type", "FilledLoading"}}}},
                                             {"children", {{{"name", "Bar"}, {"components", {{{"type", "Image"}}}}}}}}}));
    world.frames(1);
    // The screen was loaded inactive, so its component has not started yet. Stopping time now and
    // activating the screen afterwards shows that the start itself sets the scale back to 1.
    world.engine().time().setTimeScale(0.f);
    world.object("/Screen").setActive(true);
    world.frames(1);
    EXPECT_EQ(world.engine().time().timeScale(), 1.f);
}

TEST(LoadingScreenTest, LoadingScriptHidesItsPanelAfterItsTime) {
    test::HeadlessWorld world;
    world.loadScene("Loading", json::array({{{"name", "Panel"}, {"components", {{{"type", "LoadingScript"}, {"time", 1.5}}}}}}));
    // 1.4 and then 1.6 seconds in all enclose the panel's time of 1.5.
    world.seconds(1.4);
    EXPECT_TRUE(world.object("/Panel").activeSelf());
    world.seconds(0.2);
    EXPECT_FALSE(world.object("/Panel").activeSelf());
}

TEST(LoadingScreenTest, SceneSwitchSendsTheAppToTheMenuThroughTheScenesLoader) {
    // Uses the game content because the switch ends in the real MenuScene. The loader sits below
    // another object, so it has to be found anywhere in the scene and not only at the top.
    test::HeadlessWorld world({.copyGameContent = true});
    world.loadScene("Leaving", json::array({{{"name", "Switch"}, {"components", {{{"type", "SceneSwitch_VK"}}}}},
                                            {{"name", "Screen"},
                                             {"children", {{{"name", "Loader"}, {"components", {{{"type", "SceneLoader"}}}}}}}}}));
    world.frames(3);
    EXPECT_EQ(world.engine().activeSceneName(), "MenuScene");
}

TEST(LoadingScreenTest, SceneSwitchWithoutALoaderSaysSoAndStays) {
    test::HeadlessWorld world;
    world.loadScene("Leaving", json::array({{{"name", "Switch"}, {"components", {{{"type", "SceneSwitch_VK"}}}}}}));
    // The same three frames as in the test with a loader, so staying in the scene is not just a
    // matter of too little time.
    world.frames(3);
    EXPECT_EQ(world.engine().activeSceneName(), "Leaving");
    EXPECT_TRUE(world.log().contains("SceneSwitch_VK on /Switch: no SceneLoader in the scene"));
}

} // namespace
