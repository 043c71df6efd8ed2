#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng {

// The button that keys or a gamepad act on, for players without a mouse. The focus moves
// among the buttons a pointer could press now (active, interactable and not covered by
// another element), in reading order or towards a direction; while a Modal screen is shown,
// only among the buttons inside the topmost one. Activating it holds the button down and
// clicks it on release, through the same path as a pointer.
class UiFocus {
public:
    enum class Move { Next, Previous, Up, Down, Left, Right };

    explicit UiFocus(Engine& engine) : engine_(engine) {}

    // Without a focus yet, any move takes the first button in reading order; when the focused
    // button was hidden or covered, the one nearest to where it was.
    void move(Move move, const ScreenSpace& screen);
    // The focused button goes down; false when no button has the focus (the key then does
    // what it does without one).
    bool press(const ScreenSpace& screen);
    void release(); // lets the held button go and clicks it
    void clear();
    // The focused button while it can still be pressed, else null.
    Button* focused(const std::vector<UiElement>& elements) const;

    struct Target {
        Button* button;
        Vec2 centre;
    };

private:
    void take(const Target& target);

    Engine& engine_;
    ComponentRef<Button> focus_;
    ComponentRef<Button> held_;
    std::optional<Vec2> lastCentre_;
};

} // namespace eng
