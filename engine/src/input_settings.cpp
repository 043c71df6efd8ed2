#include "engine/input_settings.hpp"

#include <utility>

#include "engine/preference_store.hpp"

namespace eng {

namespace {
// Arrows or WASD ride and steer; on a gamepad the left stick steers and the triggers ride.
constexpr InputBinding kBindings[] = {
    {"throttle", "W,Up", "righttrigger"},
    {"reverse", "S,Down", "lefttrigger"},
    {"left", "A,Left", "dpleft,-leftx"},
    {"right", "D,Right", "dpright,+leftx"},
    {"fly", "Space,F", "a"},
    {"boost", "Left Shift,Right Shift", "rightshoulder,x"},
    {"pause", "Escape,P", "start"},
    {"submit", "Return,Keypad Enter", "y"},
    {"back", "Escape,AC Back", "b"}, // closes a menu panel or dialog
    {"climb", "W,Up", "-righty"},     // the flight's height slider; the riding keys do it in the air
    {"sink", "S,Down", "+righty"},
    {"close", "Escape,Backspace,AC Back", "b"}, // a full-screen ad's close button, as a phone's back key
};

constexpr WindowSetting kWindowSettings[] = {kFullscreenSetting, kVsyncSetting, kFrameCapSetting, kPauseOnFocusLossSetting};

const InputBinding* bindingOf(std::string_view input) {
    for (const auto& b : kBindings)
        if (input == b.input) return &b;
    return nullptr;
}
} // namespace

std::span<const InputBinding> defaultInputBindings() { return kBindings; }
std::span<const WindowSetting> windowSettings() { return kWindowSettings; }

std::string boundKeys(const PreferenceStore& prefs, std::string_view input) {
    const InputBinding* b = bindingOf(input);
    return prefs.getString("keys." + std::string(input), b ? b->keys : "");
}

std::string boundPad(const PreferenceStore& prefs, std::string_view input) {
    const InputBinding* b = bindingOf(input);
    return prefs.getString("pad." + std::string(input), b ? b->pad : "");
}

bool isBindingSetting(std::string_view key) {
    for (std::string_view prefix : {"keys.", "pad."})
        if (key.starts_with(prefix)) return bindingOf(key.substr(prefix.size())) != nullptr;
    return false;
}

bool isInputOrWindowSetting(std::string_view key) {
    for (const auto& s : kWindowSettings)
        if (key == s.key) return true;
    return isBindingSetting(key);
}

} // namespace eng
