/*
 * Resolves SDL keys and gamepad buttons to named inputs. The constructor walks the table of
 * inputs, reads each one's lists from the preferences with the table's entry as fallback, and
 * files every recognised name in a multimap from key or button to input. Lookups then read only
 * these maps, so a preference changed later takes effect in a newly built object.
 */
#include "input_bindings.hpp"

#include <sstream>

#include "engine/preference_store.hpp"

namespace eng::render {

namespace {
// Both lists use the comma-separated form of the preferences, and an empty one binds nothing.
struct Default {
    const char* input;
    const char* keys;
    const char* padButtons;
};
// Arrows or WASD ride and steer; the stick and the triggers do the same on a gamepad.
const Default kDefaults[] = {
    {"throttle", "W,Up", ""},         {"reverse", "S,Down", ""},           {"left", "A,Left", "dpleft"},
    {"right", "D,Right", "dpright"},  {"fly", "Space,F", "a"},             {"boost", "Left Shift,Right Shift", "rightshoulder"},
    {"pause", "Escape,P", "start"},   {"submit", "Return,Keypad Enter", "x"},
};

// Empty parts are dropped, so "W,,Up" gives "W" and "Up" and an empty list gives no parts. Spaces
// are kept, because names such as "Left Shift" contain them.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}
} // namespace

const std::vector<std::string>& InputBindings::inputs() {
    // Built on the first call and kept, so the returned reference stays valid; the order is that
    // of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& d : kDefaults) n.emplace_back(d.input);
        return n;
    }();
    return names;
}

std::string InputBindings::defaultKeys(const std::string& input) {
    for (const auto& d : kDefaults)
        if (input == d.input) return d.keys;
    return {};
}

std::string InputBindings::defaultPadButtons(const std::string& input) {
    for (const auto& d : kDefaults)
        if (input == d.input) return d.padButtons;
    return {};
}

InputBindings::InputBindings(const PreferenceStore& prefs) {
    for (const auto& input : inputs()) {
        for (const auto& name : split(prefs.getString("keys." + input, defaultKeys(input))))
            if (SDL_Keycode key = SDL_GetKeyFromName(name.c_str()); key != SDLK_UNKNOWN) keys_.emplace(key, input);
        for (const auto& name : split(prefs.getString("pad." + input, defaultPadButtons(input))))
            if (auto b = SDL_GameControllerGetButtonFromString(name.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID)
                padButtons_.emplace(static_cast<int>(b), input);
    }
}

// One key may press several inputs, so all matches are returned, in table order since equal keys
// keep their insertion order. An unbound key gives an empty list.
std::vector<std::string> InputBindings::forKey(SDL_Keycode key) const {
    std::vector<std::string> found;
    for (auto [it, end] = keys_.equal_range(key); it != end; ++it) found.push_back(it->second);
    return found;
}

std::vector<std::string> InputBindings::forPadButton(SDL_GameControllerButton button) const {
    std::vector<std::string> found;
    for (auto [it, end] = padButtons_.equal_range(static_cast<int>(button)); it != end; ++it) found.push_back(it->second);
    return found;
}

} // namespace eng::render
