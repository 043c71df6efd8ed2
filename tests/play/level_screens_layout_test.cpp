// The game's own gameplay scene as the window lays it out: a level screen (pause, complete,
// failed) leaves no control of the ride on screen under it, riding or flying; resuming brings
// them back. Nothing a player reads or presses on the HUD and the level's screens touches
// another or lies under a panel or the banner, at the usual, a small and a square window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/career_levels.hpp"
#include "common/headless_world.hpp"
#include "common/screen_layout.hpp"
#include "core/PrefsManager.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/audio.hpp"
#include "play/GameController.hpp"
#include "play/LevelManger.hpp"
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

namespace {

// A career level of the gameplay scene, loaded headless as a player starts it.
struct LevelWorld {
    explicit LevelWorld(int level, int tutorial = 0) : world(test::HeadlessWorld::Options{.copyGameContent = true}) {
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(level);
        PrefsManager::SetTutorial(tutorial);
        world.loadGameScene("For AI Testing");
        world.frames(2);
    }
    UIManagerObject& screens() { return world.component<UIManagerObject>("/Screens"); }
    eng::GameObject* named(const std::string& name) {
        eng::GameObject* found = nullptr;
        world.engine().forEachObject([&](eng::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    void closeObjective() {
        ASSERT_TRUE(world.component<eng::Button>("/Screens/Objective/Ok").click());
        world.frames(2);
    }
    void takeOff() {
        world.component<GameController>("/GameController").Start_flying();
        world.frames(2);
    }
    // Nothing to read or press touches another or lies under a panel or the banner, at every size.
    void expectClear(const std::string& what, const char* mustShow) {
        ASSERT_TRUE(world.object(mustShow).activeInHierarchy()) << what << ": " << mustShow << " is not up";
        for (const eng::Vec2 size : test::layoutSizes()) {
            const eng::ScreenSpace space{size, {{0.f, 0.f}, size}};
            const std::string at = what + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": ";
            for (const auto& fault : test::layoutFaults(world.engine(), space, test::LayoutRule::ApartFromEachOther)) ADD_FAILURE() << at << fault;
        }
    }
    test::HeadlessWorld world;
};

} // namespace

TEST(LevelScreensLayoutTest, NothingToReadOrPressTouchesAnotherOrLiesUnderAPanelOrTheBannerAtEverySize) {
    {
        LevelWorld level(1, /*tutorial*/ 1);
        level.expectClear("objective panel", "/Screens/Objective/Ok");
        level.closeObjective();
        level.expectClear("riding", "/HUD/Controls/Riding/Fly");
        level.screens().ShowCustomDialog("You missed a checkpoint.", 3.f);
        level.world.frames(1);
        level.expectClear("a notice while riding", "/Screens/Dialog");
        level.screens().HideCheckPointDialog();
        level.world.object("/HUD/TimeUp").setActive(true);
        level.world.frames(1);
        level.expectClear("time up", "/HUD/TimeUp/MoreTime");
        level.world.object("/HUD/TimeUp").setActive(false);
        level.takeOff();
        level.expectClear("flight tutorial", "/HUD/Controls/Flying/InfoPanel");
        ASSERT_TRUE(level.world.component<eng::Button>("/HUD/Controls/Flying/InfoPanel/Close").click());
        level.world.seconds(0.5);
        level.expectClear("flying", "/HUD/Gauges/Height");
        level.screens().ShowPauseMenu();
        level.world.frames(1);
        level.expectClear("pause", "/Screens/Pause/Resume");
        ASSERT_TRUE(level.world.component<eng::Button>("/Screens/Pause/Resume").click());
        level.world.frames(1);
        level.screens().LevelFailBecause("You fell into the water.");
        level.world.frames(1);
        level.expectClear("level failed", "/Screens/LevelFailed/Reason");
    }
    {
        LevelWorld race(test::careerLevelWith("RankManager"));
        race.closeObjective();
        race.world.seconds(0.5);
        eng::GameObject* wrongWay = race.named("WrongWay");
        ASSERT_NE(wrongWay, nullptr);
        wrongWay->setActive(true);
        race.world.frames(1);
        race.expectClear("race, riding the wrong way", "/HUD/Progress");
        wrongWay->setActive(false);
        race.takeOff();
        race.world.seconds(0.5);
        race.expectClear("race, flying", "/HUD/Controls/Flying/Height");
    }
    for (const char* kind : {"ObjectiveHandler", "ContinueEnd", "ArrowPointer"}) {
        LevelWorld mission(test::careerLevelWith(kind));
        mission.closeObjective();
        mission.world.seconds(0.5);
        mission.expectClear(std::string("riding a level with a ") + kind, "/HUD/Progress");
        if (kind != std::string("ContinueEnd")) continue;
        mission.screens().ShowLevelComplete();
        mission.world.seconds(1.0); // the interstitial comes up over the reward
        if (auto* ads = mission.world.engine().service<eng::ads::AdsSdk>()) ads->network().requestClose();
        mission.world.seconds(5.0);
        mission.expectClear("level complete", "/Screens/LevelComplete/Buttons/Replay");
    }
    {
        LevelWorld last(10);
        last.closeObjective();
        last.screens().ShowLevelComplete();
        last.world.seconds(0.5);
        last.expectClear("level complete, counting", "/Screens/LevelComplete/Title");
        last.world.seconds(5.0);
        last.expectClear("career complete", "/Screens/CareerDone/Buttons/Home");
    }
}

TEST(LevelScreensLayoutTest, PointersOverTheRiderHangSideBySideBelowTheCountdown) {
    // The chase with evidence to find points at the thief, the evidence and the next gate at once.
    LevelWorld chase(test::careerLevelWith("ArrowPointer"));
    chase.closeObjective();
    chase.world.seconds(7.0); // after the opening shot of the thief, which hides the HUD
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    ASSERT_NE(vehicle, nullptr);
    std::vector<eng::GameObject*> pointers = {chase.named("ThiefPointer"), chase.named("ProofPointer")};
    chase.world.engine().forEachObject([&](eng::GameObject& o) {
        if (o.name() == "Arrow" && o.parent() == vehicle) pointers.push_back(&o);
    });
    ASSERT_EQ(pointers.size(), 3u);
    const eng::Vec2 size{1280.f, 720.f};
    const auto& camera = chase.world.component<eng::Camera>("/Main Camera");
    eng::ScreenBox countdown;
    for (const auto& e : eng::layOutInterface(chase.world.engine(), eng::ScreenSpace{}))
        if (test::pathOf(*e.object) == "/HUD/Countdown") countdown = e.box;
    ASSERT_GT(countdown.size().y, 0.f) << "the countdown shows";
    std::vector<eng::Vec2> seen;
    for (eng::GameObject* pointer : pointers) {
        ASSERT_NE(pointer, nullptr);
        const auto at = test::projectOnScreen(camera, pointer->transform().position(), size);
        ASSERT_TRUE(at) << test::pathOf(*pointer) << " is in view";
        // An arrow reaches about 40 pixels above its middle at the chase camera's distance.
        EXPECT_GT(at->y - 40.f, countdown.max.y) << test::pathOf(*pointer) << " reaches into the countdown";
        for (const eng::Vec2 other : seen)
            EXPECT_GT(std::abs(at->x - other.x) + std::abs(at->y - other.y), 90.f) << test::pathOf(*pointer) << " lies on another pointer";
        seen.push_back(*at);
    }
}
