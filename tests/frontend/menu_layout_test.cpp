// The menu scene's screens as the window lays them out: no button a player sees on the menu,
// the showroom or the level selection lies under another button. (A screen's backing may
// cover the screen it was opened over, as the level selection covers the showroom.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui_layout.hpp"
#include "menu_world.hpp"

namespace {

struct Screen {
    const char* name;
    std::vector<std::string> clicks; // from the menu as it opens, the promotion panel closed
    std::vector<std::string> mustShow;
};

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

std::string pathOf(const eng::GameObject& object) {
    std::string path;
    for (const eng::GameObject* o = &object; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

} // namespace

TEST(MenuLayoutTest, NoButtonOfAMenuScreenLiesUnderAnotherButton) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        test::MenuWorld menu;
        menu.open();
        ASSERT_TRUE(menu.click("/PromoPanel/Close"));
        for (const auto& path : screen.clicks) ASSERT_TRUE(menu.click(path)) << path;

        const auto elements = eng::layOutInterface(menu.world.engine(), eng::ScreenSpace{});
        std::vector<std::string> seen;
        for (const eng::UiElement& e : elements) {
            if (!e.button) continue;
            const std::string path = pathOf(*e.object);
            seen.push_back(path);
            const eng::UiElement* hit = eng::elementAt(elements, (e.box.min + e.box.max) * 0.5f);
            ASSERT_NE(hit, nullptr) << path;
            if (eng::uncovered(elements, e) || !(hit->button || hit->slider)) continue;
            ADD_FAILURE() << path << " lies under " << pathOf(*hit->object);
        }
        for (const auto& path : screen.mustShow)
            EXPECT_NE(std::find(seen.begin(), seen.end(), path), seen.end()) << path << " is not laid out";
    }
}
