#include "app/default_bindings.hpp"

namespace skyshift {

namespace {
// Arrows or WASD ride and steer; on a gamepad the left stick steers and the triggers ride.
constexpr eng::InputBinding kBindings[] = {
    {"throttle", "W,Up", "righttrigger"},
    {"reverse", "S,Down", "lefttrigger"},
    {"left", "A,Left", "dpleft,-leftx"},
    {"right", "D,Right", "dpright,+leftx"},
    {"fly", "Space,F", "a"},
    {"boost", "Left Shift,Right Shift", "rightshoulder,x"},
    {"pause", "Escape,P", "start"},
    {"submit", "Return,Keypad Enter", "y"},
    {"back", "Escape,AC Back", "b"}, // closes a menu panel or dialog
    {"climb", "W,Up", "-righty"},     // the flight's height slider; the riding keys do it in the air
    {"sink", "S,Down", "+righty"},
    {"close", "Escape,Backspace,AC Back", "b"}, // a full-screen ad's close button, as a phone's back key
};
} // namespace

std::span<const eng::InputBinding> defaultInputBindings() { return kBindings; }

} // namespace skyshift
