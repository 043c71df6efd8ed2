#pragma once

#include "engine/scene/component.hpp"

namespace eng {

// A screen that holds the keyboard and gamepad focus while it is shown (a dialog, a tutorial,
// the pause menu): Tab, the arrows and the d-pad move only among the buttons inside the
// topmost one, and Enter presses none behind it.
class Modal : public Component {
public:
    static void reflect(TypeRegistry& types);
};

} // namespace eng
