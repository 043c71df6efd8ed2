#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// The whole state a test or a designer wants to see after a headless run: scene, clocks,
// preferences, every object with its registered fields, every UI text and the log.
nlohmann::json dumpWorld(Engine& engine);
// The dump as JSON text; bytes that are not UTF-8 (in a log line, a stored text) become U+FFFD.
std::string dumpText(Engine& engine, int indent);

} // namespace eng
