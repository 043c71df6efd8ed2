#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Engine;

// A line of a headless input script: "<seconds> <verb> <arguments>", seconds of real time
// since the start. Arguments with spaces are written in double quotes; '#' starts a comment.
//   1.5 click /Canvas/Pause
//   2   slide /Canvas/Settings/Volume 0.35
//   3   call /LevelManager LevelManger ResetPlayer
//   4   press throttle                (a named input, held until released)
//   9   release throttle
//   5   press /HUD/Controls/Flying/Boost  (a button held down, let go by "release" of its path)
//   10  teleport /Bike 0 2 40
//   11  dump state-at-11s.json        (the state as --dump writes it, before this frame runs)
//   12  screenshot road.png           (a PNG of the next drawn frame; windowed runs only)
struct ScriptAction {
    double seconds = 0.0;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws InputScriptError naming the file and line of the first line it cannot read.
std::vector<ScriptAction> parseInputScript(std::istream& in, const std::string& fileName);
std::vector<ScriptAction> readInputScript(const std::filesystem::path& file);

// Performs one action as a player or a scene binding would; what cannot be done is logged.
void performAction(Engine& engine, const ScriptAction& action, const std::string& fileName);

} // namespace eng
