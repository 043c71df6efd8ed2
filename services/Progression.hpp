#pragma once

#include <string>

#include "engine/analytics/analytics.hpp"

namespace eng { class Engine; }

namespace skyshift {

// "Mode <game mode> Level <current level>" from the stored progress, e.g. "Mode free Level 3".
std::string progressionText();

// A progression event for the stored mode and level as they are at this moment.
void sendProgression(eng::Engine& engine, eng::ProgressionStatus status);

} // namespace skyshift
