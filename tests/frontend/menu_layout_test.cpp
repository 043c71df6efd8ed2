// The menu scene's screens as the window lays them out: no button a player sees on the menu,
// the showroom or the level selection lies under another button. (A screen's backing may
// cover the screen it was opened over, as the level selection covers the showroom.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_layout.hpp"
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

namespace {

bool overlaps(const eng::ScreenBox& a, const eng::ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The bottom banner the menu requests, as the window places it (320x50 points at scale 1).
eng::ScreenBox bottomBanner(const eng::ScreenSpace& screen) {
    const eng::Vec2 size{320.f, 50.f};
    const eng::Vec2 at{(screen.size.x - size.x) * 0.5f, screen.size.y - size.y};
    return {at, at + size};
}

// What a player reads or presses: buttons, sliders and texts with something in them.
bool readOrPressed(const eng::UiElement& e) { return e.button || e.slider || (e.text && !e.text->text.empty()); }

} // namespace

TEST(MenuLayoutTest, NothingToReadOrPressLiesUnderAnotherPanelOrTheBannerAtEverySize) {
    const std::vector<Screen> screens = [] {
        auto all = kScreens;
        all.push_back({"settings", {"/MenuCanvas/Settings"}, {"/MenuCanvas/SettingsPanel/Medium"}});
        all.push_back({"controls", {"/MenuCanvas/Settings", "/MenuCanvas/SettingsPanel/Controls"}, {"/MenuCanvas/Controls/Reset"}});
        all.push_back({"quit", {"/MenuCanvas/Quit"}, {"/MenuCanvas/ExitDialog/Yes"}});
        return all;
    }();
    const eng::Vec2 sizes[] = {{1280.f, 720.f}, {800.f, 450.f}, {720.f, 720.f}};
    for (const eng::Vec2 size : sizes) {
        const eng::ScreenSpace space{size, {{0.f, 0.f}, size}};
        const eng::ScreenBox banner = bottomBanner(space);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            test::MenuWorld menu;
            menu.open();
            ASSERT_TRUE(menu.click("/PromoPanel/Close"));
            for (const auto& path : screen.clicks) ASSERT_TRUE(menu.click(path)) << path;

            const auto elements = eng::layOutInterface(menu.world.engine(), space);
            // Under a modal screen only what is inside it counts; the rest lies behind on purpose.
            const eng::GameObject* modal = nullptr;
            for (const eng::UiElement& e : elements)
                if (e.object->getComponent<eng::Modal>()) modal = e.object;
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const eng::UiElement& e = elements[i];
                if (!readOrPressed(e)) continue;
                if (modal && e.object != modal && !e.object->isDescendantOf(*modal)) continue;
                const std::string path = pathOf(*e.object);
                EXPECT_FALSE(overlaps(e.box, banner)) << path << " lies under the banner";
                const eng::Vec2 centre = (e.box.min + e.box.max) * 0.5f;
                for (std::size_t j = i + 1; j < elements.size(); ++j) {
                    const eng::UiElement& over = elements[j];
                    if (!(over.image || over.button || over.slider) || over.object->isDescendantOf(*e.object)) continue;
                    if (over.box.contains(centre) && over.clip.contains(centre))
                        ADD_FAILURE() << path << " lies under " << pathOf(*over.object);
                }
            }
        }
    }
}
