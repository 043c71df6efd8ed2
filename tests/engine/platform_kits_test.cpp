/*
 * Runs three scene components in a headless world, stepping frames or game seconds and reading the
 * resulting object state. Scenes are written as JSON, and objects are then looked up by path. The
 * tests cover a rotation that swings out and back, stars that appear one by one, and a loading
 * screen that leads to another scene.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/kits/scene_loader.hpp"
#include "engine/kits/star_display.hpp"

using nlohmann::json;

TEST(RotationTweenTest, PingPongSweepsThereAndBackInGameTime) {
    test::HeadlessWorld world;
    world.loadScene("Tween", json::array({{{"name", "Wing"},
                                           {"components", {{{"type", "RotationTween"}, {"to", {0, 0, 40}}, {"duration", 0.5}}}}}}));
    world.frames(1);
    auto& tween = world.component<eng::RotationTween>("/Wing");
    tween.PlayForward();
    world.seconds(0.25);
    // Half of the 0.5 duration gives half of the 40 degrees; the tolerance leaves room for whole
    // frame steps.
    EXPECT_NEAR(world.object("/Wing").transform().eulerAngles().z, 20.f, 1.5f);
    world.seconds(0.25);
    EXPECT_NEAR(world.object("/Wing").transform().eulerAngles().z, 40.f, 1.5f);
    world.seconds(0.5);
    // An angle just below a full turn counts as near zero too: 359.5 plus 180 wraps to 179.5,
    // which gives -0.5 after shifting back.
    EXPECT_NEAR(eng::normalizeDegrees(world.object("/Wing").transform().eulerAngles().z + 180.f) - 180.f, 0.f, 1.5f);

    world.engine().time().setTimeScale(0.f);
    const float frozen = world.object("/Wing").transform().eulerAngles().z;
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(world.object("/Wing").transform().eulerAngles().z, frozen);
    // Disabled before time runs again, or the tween would move as soon as the scale returns to 1.
    tween.setEnabled(false);
    world.engine().time().setTimeScale(1.f);
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(world.object("/Wing").transform().eulerAngles().z, frozen);
}

TEST(StarDisplayTest, RevealsTheGivenStarsOneAfterAnotherEachTimeItIsShown) {
    test::HeadlessWorld world;
    world.loadScene("Stars", json::array({{{"name", "Stars"}, {"active", false},
                                           {"components", {{{"type", "StarDisplay"}, {"delay", 0.5},
                                                            {"stars", {"/Stars/S1", "/Stars/S2", "/Stars/S3"}}}}},
                                           {"children", {{{"name", "S1"}}, {{"name", "S2"}}, {{"name", "S3"}}}}}}));
    world.frames(1);
    auto& display = world.component<eng::StarDisplay>("/Stars");
    auto shown = [&] {
        int n = 0;
        for (const char* s : {"/Stars/S1", "/Stars/S2", "/Stars/S3"}) n += world.object(s).activeSelf();
        return n;
    };
    display.setStarCount(2);
    // The second round proves that the reveal starts over. With a delay of 0.5, the checks fall at
    // 0.55, 1.05 and 2.05; a third star would be due at 1.5, so the last check would catch it.
    for (int showing = 0; showing < 2; ++showing) {
        world.object("/Stars").setActive(true);
        // No frame has run yet, so activation itself has to hide the stars, including those the
        // previous showing left on.
        EXPECT_EQ(shown(), 0);
        world.seconds(0.55);
        EXPECT_EQ(shown(), 1);
        world.seconds(0.5);
        EXPECT_EQ(shown(), 2);
        world.seconds(1.0);
        EXPECT_EQ(shown(), 2) << "only the given count";
        world.object("/Stars").setActive(false);
    }
}

TEST(SceneLoaderTest, ShowsItsLoadingScreenAndSwitchesToTheScene) {
    test::HeadlessWorld world;
    world.addScene("Next", json::array({{{"name", "Arrived"}}}));
    world.loadScene("Start", json::array({{{"name", "Loading"}, {"active", false},
                                           {"components", {{{"type", "SceneLoader"}}}}}}));
    world.frames(1);
    world.object("/Loading").getComponent<eng::SceneLoader>()->LoadScene("Next");
    EXPECT_TRUE(world.object("/Loading").activeSelf());
    // The switch may take several frames; the limit of ten turns a switch that never happens into
    // a failed check instead of an endless loop.
    for (int i = 0; i < 10 && world.engine().activeSceneName() != "Next"; ++i) world.frames(1);
    EXPECT_EQ(world.engine().activeSceneName(), "Next");
    EXPECT_NE(world.engine().find("/Arrived"), nullptr);
    EXPECT_EQ(world.engine().find("/Loading"), nullptr);
}
