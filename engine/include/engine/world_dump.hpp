#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// The whole state a test or a designer wants to see after a headless run: scene, clocks,
// preferences, every object with its registered fields, every UI text and the log.
nlohmann::json dumpWorld(Engine& engine);

} // namespace eng
