#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// Plain state of the user-interface toolkit; drawing reads it, the game writes it.
// Placement on screen is the ScreenRect of each object (screen_rect.hpp).
class Canvas : public Component {
public:
    static void reflect(TypeRegistry& types);
    Vec2 referenceResolution{1280.f, 720.f}; // layout units; scaled to fit the screen
    int sortOrder = 0;                       // higher canvases draw over lower ones
    // Shown only while the object that carried this tag when the canvas came up is active
    // (a mission's panel that hides with the HUD); empty: always.
    std::string shownWithTag;

    bool shown() const;
    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Canvas> entry_;
    ObjectRef shownWith_;
};

} // namespace eng
