/*
 * Reads scripts of timed input and carries out their actions on the engine. Each line holds a time
 * in seconds, a verb and its arguments. readInputScript loads the file and hands it to
 * parseInputScript, which checks every line and returns the actions in order of time;
 * performAction then runs one action when its caller finds it due. A malformed script throws
 * InputScriptError while being read, whereas trouble met in performing, such as an absent object,
 * is logged and the run goes on.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/run/run_recording.hpp"
#include "engine/run/screen.hpp"
#include "engine/ui/ui.hpp"
#include "engine/run/world_dump.hpp"

namespace eng {

namespace {

// Both bounds are inclusive and leave out the time and the verb.
struct VerbShape {
    std::size_t minArgs;
    std::size_t maxArgs;
};
// "call" needs an object path, a component and an operation, which leaves room for up to 61
// arguments to the operation itself.
const std::map<std::string, VerbShape, std::less<>> kVerbs = {
    {"click", {1, 1}}, {"slide", {2, 2}},   {"call", {3, 64}},
    {"press", {1, 1}}, {"release", {1, 1}}, {"axis", {2, 2}}, {"teleport", {4, 4}}, {"dump", {1, 1}}, {"screenshot", {1, 1}},
    {"key", {1, 1}},
};

// Splits a line at whitespace. Double quotes keep spaces and '#' inside one token, with no escape
// for a quote within them: 2 click "/Menu/Play Game" # go gives three tokens. A '#' starts a
// comment only where a token would begin, so a#b stays whole.
std::vector<std::string> tokenize(const std::string& text, const std::string& where) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        // This also drops the '\r' that a file with CRLF line ends leaves behind, since
        // readInputScript opens it in binary mode.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (text[i] == '#') break;
        std::string token;
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) throw InputScriptError(where + ": unclosed double quote");
            token = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) token += text[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Numbers of a script end up as floats (slider values, positions) or as times to sort by:
// infinities, NaN and numbers beyond a float's range are refused here, not met later.
bool parseNumber(const std::string& s, double& out) {
    std::size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // The whole token has to be used up: "1.5s" reads as 1.5 with 3 of 4 characters used and is
    // refused.
    return used == s.size() && std::isfinite(out) && std::abs(out) <= std::numeric_limits<float>::max();
}

// For numbers parseNumber accepted: one too small for a float becomes 0 or a subnormal
// instead of the out_of_range std::stof throws.
float toFloat(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

constexpr std::size_t kLargestScript = 1024 * 1024;

} // namespace

std::vector<ScriptAction> parseInputScript(std::istream& in, const std::string& fileName) {
    std::vector<ScriptAction> actions;
    std::string text;
    // Blank and comment lines are counted too, so that the number in a message matches the file.
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string where = fileName + ":" + std::to_string(line);
        auto tokens = tokenize(text, where);
        if (tokens.empty()) continue;
        ScriptAction action;
        action.line = line;
        if (!parseNumber(tokens[0], action.seconds) || action.seconds < 0)
            throw InputScriptError(where + ": expected the time in seconds first, got '" + tokens[0] + "'");
        if (tokens.size() < 2) throw InputScriptError(where + ": expected a verb after the time");
        action.verb = tokens[1];
        const auto shape = kVerbs.find(action.verb);
        if (shape == kVerbs.end()) throw InputScriptError(where + ": unknown verb '" + action.verb + "'");
        action.args.assign(tokens.begin() + 2, tokens.end());
        if (action.args.size() < shape->second.minArgs || action.args.size() > shape->second.maxArgs)
            throw InputScriptError(where + ": wrong number of arguments for '" + action.verb + "'");
        double number = 0;
        // The count check above guarantees that args[1] exists. The parsed value is dropped: the
        // action keeps the text, and performAction converts it with toFloat.
        if ((action.verb == "slide" || action.verb == "axis") && !parseNumber(action.args[1], number))
            throw InputScriptError(where + ": " + action.verb + " needs a number, got '" + action.args[1] + "'");
        if (action.verb == "teleport")
            for (std::size_t k = 1; k < 4; ++k)
                if (!parseNumber(action.args[k], number))
                    throw InputScriptError(where + ": teleport needs x y z numbers, got '" + action.args[k] + "'");
        actions.push_back(std::move(action));
    }
    // Stable, so that actions with the same time keep their order in the file, such as a press
    // followed by its release. runHeadless relies on the sorting.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.seconds < b.seconds; });
    return actions;
}

std::vector<ScriptAction> readInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError(file.string() + ": cannot open the input script");
    // Bounded, so that a device or an endless pipe given as the script cannot exhaust memory.
    std::string text(kLargestScript + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
    // many bytes arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestScript) throw InputScriptError(file.string() + ": larger than 1 MB");
    std::istringstream lines(text);
    return parseInputScript(lines, file.string());
}

// Verbs that need no scene object return early; the rest look up the object whose path is args[0].
// Except in the test for a slash, the arguments are indexed unchecked, so an action built by hand
// must keep the counts in kVerbs. `fileName` serves only the log messages.
void performAction(Engine& engine, const ScriptAction& action, const std::string& fileName) {
    Log& log = engine.log();
    const std::string where = "input " + fileName + ":" + std::to_string(action.line) + ": ";
    // A leading slash means an object's path: "press /Menu/Play" goes to a button, "press
    // throttle" to the named input.
    const bool onButton = !action.args.empty() && action.args[0].starts_with('/');
    if (action.verb == "press" && !onButton) return engine.input().press(action.args[0]);
    if (action.verb == "release" && !onButton) return engine.input().release(action.args[0]);
    if (action.verb == "axis") return engine.input().setAmount(action.args[0], toFloat(action.args[1]));
    if (action.verb == "screenshot") {
        if (auto* screen = engine.service<Screen>()) return screen->requestScreenshot(action.args[0]);
        return log.info(where + "no window: screenshot " + action.args[0] + " not taken");
    }
    if (action.verb == "key") return log.info(where + "no window: key " + action.args[0] + " not pressed");
    if (action.verb == "dump") {
        // On one line: scripts take hundreds of these, and each is read back whole.
        const std::string failed = writeDumpFile(engine, action.args[0], -1);
        if (!failed.empty()) log.error(where + "the dump is not written: " + failed);
        return;
    }

    GameObject* object = engine.find(action.args[0]);
    if (!object) return log.error(where + "no object at " + action.args[0]);
    // These verbs stand for the player's own pointer, so a covered screen blocks them. "teleport"
    // and "call" act on the object directly and go ahead regardless.
    const bool players = action.verb == "click" || action.verb == "press" || action.verb == "release" || action.verb == "slide";
    if (players && engine.input().covered())
        return log.info(where + action.verb + " on " + action.args[0] + " ignored: a full-screen ad covers the screen");
    if (action.verb == "click" || action.verb == "press" || action.verb == "release") {
        auto* button = object->getComponent<Button>();
        if (!button) return log.error(where + action.args[0] + " is not a button");
        const bool done = action.verb == "click" ? button->click() : action.verb == "press" ? button->pointerDown() : button->pointerUp();
        if (!done)
            log.info(where + action.verb + " on " + action.args[0] +
                     (action.verb == "release" ? " ignored: not held" : " ignored: not active or not interactable"));
    } else if (action.verb == "slide") {
        auto* slider = object->getComponent<Slider>();
        if (!slider) return log.error(where + action.args[0] + " is not a slider");
        if (!slider->isActiveAndEnabled()) return log.info(where + "slider " + action.args[0] + " is not active");
        slider->setValue(toFloat(action.args[1]));
    } else if (action.verb == "teleport") {
        // Held in a named variable so that it lives until the end of the block, after the move is
        // done; an unnamed temporary would be gone before it.
        const auto noted = RunRecorder::note(engine, action.verb, action.args);
        object->transform().setPosition({toFloat(action.args[1]), toFloat(action.args[2]), toFloat(action.args[3])});
    } else if (action.verb == "call") {
        // Made before the lookups, so it is also there for a call that fails on an unknown
        // component or operation.
        const auto noted = RunRecorder::note(engine, action.verb, action.args);
        Component* component = object->getComponent(action.args[1]);
        if (!component) return log.error(where + action.args[0] + " has no " + action.args[1]);
        const OperationInfo* op = component->type().operation(action.args[2]);
        if (!op) return log.error(where + action.args[1] + " has no operation " + action.args[2]);
        try {
            // The operation gets only what follows its name, still as text. A FieldError is logged
            // and the run continues; other exceptions pass on to the caller.
            op->call(*component, std::vector<std::string>(action.args.begin() + 3, action.args.end()));
        } catch (const FieldError& e) {
            log.error(where + action.args[1] + "." + action.args[2] + ": " + e.what());
        }
    }
}

} // namespace eng
