#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/input_settings.hpp"

namespace eng {

class PreferenceStore;

// How a hint on the screen names a control: a key by its SDL name, as bindings store it
// ("W", "Left Shift", "Keypad 7"); a gamepad control in words ("righttrigger" reads "Right
// trigger", "-lefty" reads "Left stick up"). An unknown name is shown as it is.
std::string padControlName(std::string_view sdlName);

// The first control bound to `input` on the keyboard, or on the gamepad when `pad`, named as
// above; "-" when nothing is bound.
std::string boundControlName(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input, bool pad);

} // namespace eng
