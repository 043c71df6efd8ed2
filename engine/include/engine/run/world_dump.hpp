#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

// The whole state a test or a designer wants to see after a headless run: scene, clocks,
// preferences, every object with its registered fields, every UI text and the log.
nlohmann::json dumpWorld(Engine& engine);
// The dump as JSON text; bytes that are not UTF-8 (in a log line, a stored text) become U+FFFD.
std::string dumpText(Engine& engine, int indent);
// Writes the dump to `file` whole or not at all (a reader never sees half a dump); indent -1
// writes it on one line. Returns an empty text on success, else what went wrong.
std::string writeDumpFile(Engine& engine, const std::filesystem::path& file, int indent);

} // namespace eng
