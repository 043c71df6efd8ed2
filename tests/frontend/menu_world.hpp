#pragma once

#include <string>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/ui/ui.hpp"

namespace test {

// The game's own menu scene, loaded headless on a copy of the content folder. Store
// preferences through PrefsManager before open().
class MenuWorld {
public:
    MenuWorld() : world(HeadlessWorld::Options{.copyGameContent = true}) {}

    void open() {
        world.loadGameScene("MenuScene");
        world.frames(1);
    }
    // A player's press; false when the button is hidden or locked.
    bool click(const std::string& path) {
        const bool pressed = world.component<eng::Button>(path).click();
        world.frames(1);
        return pressed;
    }
    bool shown(const std::string& path) { return world.object(path).activeInHierarchy(); }
    const std::string& text(const std::string& path) { return world.component<eng::Text>(path).text; }
    bool logged(const std::string& line) {
        for (const auto& l : world.log().lines())
            if (l.message == line) return true;
        return false;
    }

    HeadlessWorld world;
};

} // namespace test
