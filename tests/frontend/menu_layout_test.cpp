// The menu scene's screens as the window lays them out: no button a player sees on the menu,
// the showroom or the level selection lies under another button. (A screen's backing may
// cover the screen it was opened over, as the level selection covers the showroom.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_layout.hpp"
#include "common/screen_layout.hpp"
#include "menu_world.hpp"

namespace {

// One row per screen. A screen is reached by clicks alone, so a button on the way that is hidden
// or locked fails the test before the layout is looked at.
struct Screen {
    const char* name;
    std::vector<std::string> clicks; // from the menu as it opens, the promotion panel closed
    // Paths that have to turn up among the laid-out buttons. The overlap loop has nothing to
    // complain about on a screen without buttons, so this list keeps a wrongly opened screen from
    // passing.
    std::vector<std::string> mustShow;
};

// The position of a row matters: the turntable test takes rows 0 and 2 by index. One press of Next
// separates the two showroom rows, because vehicle 0 is owned from the start and vehicle 1 is
// locked.
const std::vector<Screen> kScreens = {
    {"menu", {}, {"/MenuCanvas/Play", "/MenuCanvas/MoreApps/MoreAppsButton"}},
    {"showroom, owned vehicle", {"/MenuCanvas/Play", "/MenuCanvas/Modes/Career"}, {"/ShowroomCanvas/Play", "/ShowroomCanvas/Next"}},
    {"showroom, locked vehicle",
     {"/MenuCanvas/Play", "/MenuCanvas/Modes/Career", "/ShowroomCanvas/Next"},
     {"/ShowroomCanvas/Back", "/ShowroomCanvas/Panels/Panel1/LockOverlay/Unlock"}},
    {"level selection",
     {"/MenuCanvas/Play", "/MenuCanvas/Modes/Career", "/ShowroomCanvas/Play"},
     {"/LevelCanvas/Levels/Level1", "/LevelCanvas/Back"}},
};

// The menu as it opens, the promotion panel closed, then the screen's clicks.
::testing::AssertionResult openMenuScreen(test::MenuWorld& menu, const Screen& screen) {
    menu.open();
    // The first failed click ends the opening and its path goes into the message. Later clicks
    // would otherwise be made from the wrong screen and blame the wrong button.
    if (!menu.click("/PromoPanel/Close")) return ::testing::AssertionFailure() << "cannot click /PromoPanel/Close";
    for (const auto& path : screen.clicks)
        if (!menu.click(path)) return ::testing::AssertionFailure() << "cannot click " << path;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(MenuLayoutTest, NoButtonOfAMenuScreenLiesUnderAnotherButton) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // A new world for each screen, since the click lists all start from the menu as it opens
        // and not from where the previous row ended.
        test::MenuWorld menu;
        ASSERT_TRUE(openMenuScreen(menu, screen));

        const auto elements = eng::layOutInterface(menu.world.engine(), eng::ScreenSpace{});
        std::vector<std::string> seen;
        for (const eng::UiElement& e : elements) {
            if (!e.button) continue;
            const std::string path = test::pathOf(*e.object);
            seen.push_back(path);
            // The centre of the box stands for the whole button: a box from (100, 40) to (300,
            // 100) is probed at (200, 70).
            const eng::UiElement* hit = eng::elementAt(elements, (e.box.min + e.box.max) * 0.5f);
            // Fatal, because the failure message further down reads the path through hit.
            ASSERT_NE(hit, nullptr) << path;
            // A button passes if it is uncovered, or if what lies at its centre is neither a
            // button nor a slider. The second half lets a plain backing lie over the buttons of
            // the screen beneath it.
            if (eng::uncovered(elements, e) || !(hit->button || hit->slider)) continue;
            ADD_FAILURE() << path << " lies under " << test::pathOf(*hit->object);
        }
        for (const auto& path : screen.mustShow)
            EXPECT_NE(std::find(seen.begin(), seen.end(), path), seen.end()) << path << " is not laid out";
    }
}

TEST(MenuLayoutTest, NothingToReadOrPressLiesUnderAnotherPanelOrTheBannerAtEverySize) {
    // The shared rows plus three panels opened from the menu itself. They are added to a copy, so
    // the other tests keep their four rows.
    const std::vector<Screen> screens = [] {
        auto all = kScreens;
        all.push_back({"settings", {"/MenuCanvas/Settings"}, {"/MenuCanvas/SettingsPanel/Medium"}});
        all.push_back({"controls", {"/MenuCanvas/Settings", "/MenuCanvas/SettingsPanel/Controls"}, {"/MenuCanvas/Controls/Reset"}});
        all.push_back({"quit", {"/MenuCanvas/Quit"}, {"/MenuCanvas/ExitDialog/Yes"}});
        return all;
    }();
    for (const eng::Vec2 size : test::layoutSizes()) {
        // The second member spans from the origin to the full size, so the whole window is
        // available to the layout.
        const eng::ScreenSpace space{size, {{0.f, 0.f}, size}};
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            test::MenuWorld menu;
            ASSERT_TRUE(openMenuScreen(menu, screen));
            // Non-fatal, so a single run lists the faults of all sizes and screens; the trace
            // above tells them apart.
            for (const auto& fault : test::layoutFaults(menu.world.engine(), space, test::LayoutRule::CentreFree)) ADD_FAILURE() << fault;
        }
    }
}

TEST(MenuLayoutTest, TheTurntableVehicleShowsBesideTheMenuAndTheLockedBadge) {
    // What of the vehicle on the turntable must be seen: its body and the rider's helmet.
    const std::vector<Screen> screens = {kScreens[0], kScreens[2]};
    for (const eng::Vec2 size : test::layoutSizes()) {
        const eng::ScreenSpace space{size, {{0.f, 0.f}, size}};
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            test::MenuWorld menu;
            ASSERT_TRUE(openMenuScreen(menu, screen));
            std::string shown;
            for (int i = 0; i < 10; ++i)
                if (menu.shown("/Showroom/Turntable/Bike" + std::to_string(i))) shown = "/Showroom/Turntable/Bike" + std::to_string(i);
            // Without a shown vehicle the part paths would shrink to "/Body" and
            // "/Rider/LookHead", so the test stops here.
            ASSERT_FALSE(shown.empty());
            const auto& camera = menu.world.component<eng::Camera>("/Main Camera");
            const auto elements = eng::layOutInterface(menu.world.engine(), space);
            for (const char* part : {"/Body", "/Rider/LookHead"}) {
                // Projected with the same size the elements were laid out for; only then can the
                // point be compared with their boxes.
                const auto at = test::projectOnScreen(camera, menu.world.object(shown + part).transform().position(), size);
                ASSERT_TRUE(at) << shown << part << " is in view";
                // Only elements that draw or take a press can hide the vehicle. An element whose
                // own object carries a Modal is left out of the check.
                for (const eng::UiElement& e : elements)
                    if ((e.button || e.text || e.image) && !e.object->getComponent<eng::Modal>() && e.box.contains(*at))
                        ADD_FAILURE() << shown << part << " at " << at->x << "," << at->y << " lies behind " << test::pathOf(*e.object);
            }
        }
    }
}
