/*
 * Turns the control bound to an input into words that can be shown to a player. boundControlName
 * fetches the comma-separated binding list through boundPad or boundKeys and takes its first
 * entry; a key is shown as it is written there, while a pad control goes through padControlName,
 * which looks it up in a fixed table.
 */
#include "engine/input/control_names.hpp"

#include "engine/input/input_settings.hpp"

namespace eng {

namespace {

struct Named {
    std::string_view sdl;
    std::string_view words;
};

constexpr Named kPadControls[] = {
    {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"guide", "Guide"}, {"start", "Start"},
    {"leftstick", "Left stick press"}, {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"}, {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"},
    {"misc1", "Share"}, {"touchpad", "Touchpad"},
    {"paddle1", "Paddle 1"}, {"paddle2", "Paddle 2"}, {"paddle3", "Paddle 3"}, {"paddle4", "Paddle 4"},
    {"lefttrigger", "Left trigger"}, {"righttrigger", "Right trigger"},
    {"leftx", "Left stick"}, {"lefty", "Left stick"}, {"rightx", "Right stick"}, {"righty", "Right stick"},
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

std::string padControlName(std::string_view sdlName) {
    std::string_view name = trimmed(sdlName);
    // A sign marks one half of an axis and is not part of the names in the table, so it is taken
    // off before the search.
    const char sign = !name.empty() && (name.front() == '-' || name.front() == '+') ? name.front() : '\0';
    if (sign) name.remove_prefix(1);
    for (const auto& control : kPadControls) {
        if (control.sdl != name) continue;
        std::string words(control.words);
        // "+leftx" becomes "Left stick right" and "-lefty" becomes "Left stick up". Without a sign
        // nothing is added, which keeps the button "x" as plain "X".
        if (sign && name.ends_with('x')) words += sign == '-' ? " left" : " right";
        if (sign && name.ends_with('y')) words += sign == '-' ? " up" : " down";
        return words;
    }
    // A control that is not in the table keeps its own name, sign included.
    return std::string(trimmed(sdlName));
}

std::string boundControlName(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input, bool pad) {
    const std::string list = pad ? boundPad(defaults, prefs, input) : boundKeys(defaults, prefs, input);
    // Without a comma, find gives npos and substr takes the whole list. The view points into
    // `list`, which must stay alive until the return.
    const std::string_view first = trimmed(std::string_view(list).substr(0, list.find(',')));
    // Reached when nothing is bound, and also when the list begins with a comma.
    if (first.empty()) return "-";
    return pad ? padControlName(first) : std::string(first);
}

} // namespace eng
