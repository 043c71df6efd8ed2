// The game's own gameplay scene as the window lays it out: a level screen (pause, complete,
// failed) leaves no control of the ride on screen under it, riding or flying; resuming brings
// them back.
#include <gtest/gtest.h>

#include <functional>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_layout.hpp"
#include "play/GameController.hpp"
#include "play/UIManagerObject.hpp"

namespace {

struct Case {
    const char* name;
    std::function<void(UIManagerObject&)> show;
    const char* screen;
    const char* back = nullptr; // the button that brings the level back, if any
};

const Case kCases[] = {
    {"pause", [](UIManagerObject& ui) { ui.ShowPauseMenu(); }, "/Screens/Pause", "/Screens/Pause/Resume"},
    {"level complete", [](UIManagerObject& ui) { ui.ShowLevelComplete(); }, "/Screens/LevelComplete"},
    {"level failed", [](UIManagerObject& ui) { ui.LevelFail(); }, "/Screens/LevelFailed"},
};

} // namespace

TEST(LevelScreensLayoutTest, AScreenShownOverTheLevelLeavesNoRideControlOnScreen) {
    for (const bool flying : {false, true})
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (flying ? ", flying" : ", riding"));
            test::HeadlessWorld world(test::HeadlessWorld::Options{.copyGameContent = true});
            PrefsManager::SetGameMode("CareerMode");
            PrefsManager::SetCurrentLevel(1);
            PrefsManager::SetTutorial(0);
            world.loadGameScene("For AI Testing");
            world.frames(2);
            if (flying) world.component<GameController>("/GameController").Start_flying(); // the information panel stays away
            world.frames(2);
            // The riding and the flight controls, wherever the scene keeps them.
            auto& game = world.component<GameController>("/GameController");
            const auto controls = [&] {
                int shown = 0;
                for (const auto& e : eng::layOutInterface(world.engine(), eng::ScreenSpace{}))
                    shown += (e.button || e.slider) && (e.object->isDescendantOf(*game.rcc_canvas) || e.object->isDescendantOf(*game.fly_canvas));
                return shown;
            };
            ASSERT_GT(controls(), 0) << "the ride's controls show while the level runs";

            c.show(world.component<UIManagerObject>("/Screens"));
            world.frames(1);
            ASSERT_TRUE(world.object(c.screen).activeInHierarchy());
            EXPECT_EQ(controls(), 0);
            if (!c.back) continue;
            ASSERT_TRUE(world.component<eng::Button>(c.back).click());
            world.frames(1);
            EXPECT_GT(controls(), 0) << "back with the level";
        }
}
