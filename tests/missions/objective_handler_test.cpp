/*
 * Walks a three-step level (Secure, Kill, Rescue) through the objective handler and checks which
 * objects are shown and when. start loads the scene; the objective tests then call InitObjeiveMech
 * to show the first step, and Progressed or enough EnemyKilled calls move on. The objects change
 * over at the peak of a screen fade, so time has to run between a step forward and the checks on
 * the next step. The hint panels are timed separately from the objectives.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "common/level_fixtures.hpp"
#include "core/PrefsManager.hpp"
#include "missions/ObjectiveHandler.hpp"

using nlohmann::json;

namespace {

// Builds a level whose objects all start inactive, so an object found shown was switched on by the
// handler.
class ObjectiveHandlerTest : public ::testing::Test {
protected:
    // Level 1: Secure (A kept, B hidden on next), Kill (three enemies), Rescue (C).
    void start(int storedLevel = 1) {
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(storedLevel);
        auto thing = [](const std::string& name) { return json{{"name", name}, {"active", false}}; };
        // The third objective gives its type as the number 2 and the others by name, so loading
        // covers both forms.
        json level = {{"All", {
            {{"type", "Secure"}, {"AsociatedObjects", {{{"AObject", "/A"}}, {{"DisableOnNext", true}, {"AObject", "/B"}}}}},
            {{"type", "Kill"}, {"AsociatedObjects", {{{"AObject", "/E1"}}, {{"AObject", "/E2"}}, {{"AObject", "/E3"}}}}},
            {{"type", 2}, {"AsociatedObjects", {{{"AObject", "/C"}}}}},
        }}};
        json objects = test::levelScreensObjects();
        for (const char* name : {"A", "B", "E1", "E2", "E3", "C"}) objects.push_back(thing(name));
        objects.push_back({{"name", "Fade"}, {"active", false}, {"components", {{{"type", "Image"}, {"color", {0, 0, 0, 0}}}}}});
        // The handler is given only the path of the text, yet the tests expect its inactive
        // parent, the panel, to be switched on and off.
        json hintText = {{"name", "Text"}, {"components", {{{"type", "Text"}}}}};
        objects.push_back({{"name", "Hint"}, {"active", false}, {"children", {hintText}}});
        objects.push_back({{"name", "Objectives"},
                           {"components", {{{"type", "ObjectiveHandler"}, {"AllObjectives", {level}}, {"toFade", "/Fade"},
                                            {"lastcheckpointtext", "/Hint/Text"}}}}});
        world.loadScene("For AI Testing", objects);
        world.frames(1);
    }
    ObjectiveHandler& handler() { return world.component<ObjectiveHandler>("/Objectives"); }
    // Reads the object's own switch, without regard to its parents.
    bool shown(const std::string& path) { return world.object(path).activeSelf(); }
    float alpha() { return world.component<eng::Image>("/Fade").color.a; }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(ObjectiveHandlerTest, TheFadeRisesToFourTenthsSwapsAtThePeakAndFallsBack) {
    start();
    handler().InitObjeiveMech();
    EXPECT_TRUE(shown("/A") && shown("/B"));
    handler().Progressed();
    EXPECT_TRUE(shown("/Fade"));
    // An alpha of 0.2 after 0.2 s means a rise of about 1 per second, which puts the peak of 0.4
    // near 0.4 s.
    world.seconds(0.2);
    EXPECT_NEAR(alpha(), 0.2f, 0.02f);
    EXPECT_FALSE(shown("/E1")); // not before the peak
    // Now 0.45 s in, just past the peak. The last checks come at 0.95 s, by which time the way
    // down must be finished.
    world.seconds(0.25);
    EXPECT_TRUE(shown("/E1") && shown("/E2") && shown("/E3"));
    EXPECT_TRUE(shown("/A"));   // kept
    EXPECT_FALSE(shown("/B"));  // DisableOnNext
    EXPECT_EQ(handler().Enemies, 3);
    world.seconds(0.5);
    EXPECT_FALSE(shown("/Fade"));
    EXPECT_FALSE(handler().fading);
    EXPECT_EQ(alpha(), 0.f);
}

TEST_F(ObjectiveHandlerTest, AKillNeedsEveryEnemyAndKillsOutsideItCountForNothing) {
    start();
    handler().InitObjeiveMech();
    handler().EnemyKilled(); // during Secure
    EXPECT_EQ(handler().Progress, 0);
    handler().Progressed();
    // One second covers the whole fade, so the three enemies are in place before the next kills
    // are reported.
    world.seconds(1);
    handler().EnemyKilled();
    handler().EnemyKilled();
    // Two of three kills leave Progress at 1; the third raises it by one step, not by one per
    // enemy.
    EXPECT_EQ(handler().Progress, 1);
    handler().EnemyKilled();
    EXPECT_EQ(handler().Progress, 2);
    world.seconds(1);
    EXPECT_TRUE(shown("/C"));
    handler().Progressed(); // the last one
    EXPECT_TRUE(ObjectiveHandler::Rot);
    // 4.9 s and then 5.1 s after the last step bracket a delay of about five seconds before the
    // complete screen.
    world.seconds(4.9);
    EXPECT_FALSE(shown("/Screens/Complete"));
    world.seconds(0.2);
    EXPECT_TRUE(shown("/Screens/Complete"));
    handler().EnemyKilled(); // after the last: nothing
    EXPECT_EQ(handler().Progress, 3);
}

TEST_F(ObjectiveHandlerTest, StoredLevelsAboveTwentyOneUseTheFirstList) {
    start(22);
    // 22 is the first stored level past twenty-one, and index 0 is the only list in this scene.
    EXPECT_EQ(handler().currentLevel, 0);
    handler().InitObjeiveMech();
    EXPECT_TRUE(shown("/A"));
}

TEST_F(ObjectiveHandlerTest, HintPanelsShowForTheirWindows) {
    start();
    // This hint appears between 0.05 and 0.15 s after the call and is gone by 5.05 s.
    handler().settextontext("");
    world.seconds(0.05);
    EXPECT_FALSE(shown("/Hint"));
    world.seconds(0.1);
    EXPECT_TRUE(shown("/Hint"));
    EXPECT_EQ(world.component<eng::Text>("/Hint/Text").text, "");
    world.seconds(4.9);
    EXPECT_FALSE(shown("/Hint"));

    handler().checklastobjective("Last checkpoint ahead");
    // This one waits about three seconds: hidden at 2.9, shown at 3.1, still up at 14.9 and gone
    // at 15.1, so it stays for about twelve.
    world.seconds(2.9);
    EXPECT_FALSE(shown("/Hint"));
    world.seconds(0.2);
    EXPECT_TRUE(shown("/Hint"));
    EXPECT_EQ(world.component<eng::Text>("/Hint/Text").text, "Last checkpoint ahead");
    world.seconds(11.8);
    EXPECT_TRUE(shown("/Hint"));
    world.seconds(0.2);
    EXPECT_FALSE(shown("/Hint"));
}
