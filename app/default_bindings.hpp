#pragma once

#include <span>

#include "engine/input/input_settings.hpp"

namespace skyshift {

// The keys and gamepad controls that press each of the game's inputs until the player
// rebinds them.
std::span<const eng::InputBinding> defaultInputBindings();

} // namespace skyshift
