/*
 * Translates between SDL's keys, pad buttons and axes and the engine's named inputs, and edits the
 * preferences that hold the bindings. The constructor reads the bound names of every default input
 * into lookup tables, which the for... methods then search. Rebinding writes only to the
 * preferences, so tables already built stay as they were until a new object is made from them.
 * Finding who holds a control and swapping it share one implementation for keyboard and gamepad,
 * with a BindingSide supplying the differences.
 */
#include "input_bindings.hpp"

#include <algorithm>
#include <sstream>

#include "engine/input_settings.hpp"
#include "engine/preference_store.hpp"

namespace eng::render {

namespace {

// Empty pieces are dropped, so "W,,Up" gives two names and an empty list none; callers may
// therefore read a name's first character. Spaces are not trimmed.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool isTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// Sticks rest a little off centre and triggers a little off zero: below these nothing counts.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.05f;

} // namespace

// Maps a raw axis value to 0..1 along one direction, rescaled so that the amount starts from 0 at
// the edge of the dead zone instead of jumping. A sign of 0 means a trigger. Half a stick's travel
// gives (0.5 - 0.2) / 0.8 = 0.375, half a trigger's about 0.47; a stick pushed the other way comes
// out negative and is clamped to 0.
float axisAmount(int raw, int sign) {
    const float v = static_cast<float>(raw) / 32767.f;
    const float along = sign < 0 ? -v : v;
    const float dead = sign == 0 ? kTriggerDeadZone : kStickDeadZone;
    return std::clamp((along - dead) / (1.f - dead), 0.f, 1.f);
}

InputBindings::InputBindings(const PreferenceStore& prefs) {
    for (const auto& binding : defaultInputBindings()) {
        const std::string input = binding.input;
        for (const auto& name : split(boundKeys(prefs, input)))
            if (SDL_Keycode key = SDL_GetKeyFromName(name.c_str()); key != SDLK_UNKNOWN) keys_.emplace(key, input);
        for (std::string name : split(boundPad(prefs, input))) {
            int sign = 0;
            if (name[0] == '+' || name[0] == '-') {
                sign = name[0] == '-' ? -1 : 1;
                name.erase(0, 1);
            }
            // Buttons are tried first, but a name written with a sign can only be an axis. Names
            // SDL knows as neither are skipped.
            if (auto b = SDL_GameControllerGetButtonFromString(name.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID && sign == 0)
                padButtons_.emplace(static_cast<int>(b), input);
            else if (auto a = SDL_GameControllerGetAxisFromString(name.c_str()); a != SDL_CONTROLLER_AXIS_INVALID)
                padAxes_.emplace(static_cast<int>(a), AxisUse{input, isTrigger(a) ? 0 : sign == 0 ? 1 : sign});
        }
    }
}

// One key may serve several inputs, so all of them are returned; the result is empty for an
// unbound key.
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

std::vector<InputBindings::AxisUse> InputBindings::forPadAxis(SDL_GameControllerAxis axis) const {
    std::vector<AxisUse> found;
    for (auto [it, end] = padAxes_.equal_range(static_cast<int>(axis)); it != end; ++it) found.push_back(it->second);
    return found;
}

// The new key replaces the input's whole stored list rather than joining it.
void InputBindings::bindKey(PreferenceStore& prefs, const std::string& input, SDL_Keycode key) {
    prefs.setString("keys." + input, SDL_GetKeyName(key));
}

namespace {

// The keyboard or the gamepad side of the bindings: the defaults, what is bound now, and the
// preference each is stored under.
struct BindingSide {
    const char* (*defaults)(const InputBinding&);
    std::string (*bound)(const PreferenceStore&, std::string_view);
    const char* prefix;
    std::string (*same)(const std::string&); // one spelling per control
};

std::string asWritten(const std::string& name) { return name; }

// A stick named without a sign counts towards its plus end.
std::string signedControl(const std::string& name) {
    if (name.empty() || name[0] == '+' || name[0] == '-') return name;
    const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
    // Buttons, triggers and unknown names pass unchanged: "a" stays "a", while "leftx" becomes
    // "+leftx".
    if (axis == SDL_CONTROLLER_AXIS_INVALID || isTrigger(axis)) return name;
    return "+" + name;
}

// The prefixes must match the preference names that bindKey, bindPadButton and bindPadAxis write.
const BindingSide kKeyboard{[](const InputBinding& b) { return b.keys; }, &boundKeys, "keys.", &asWritten};
const BindingSide kGamepad{[](const InputBinding& b) { return b.pad; }, &boundPad, "pad.", &signedControl};

std::vector<std::string> controlsOf(const BindingSide& device, const std::string& list) {
    auto names = split(list);
    for (auto& n : names) n = device.same(n);
    return names;
}

bool listsControl(const std::vector<std::string>& controls, const std::string& control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Returns the first other input, in the order of the defaults, that now holds the control, or an
// empty string. Inputs whose default lists share a control with this one's are passed over, since
// they are meant to be able to share. That test looks at the defaults alone, so rebinding does not
// change which inputs may share.
std::string takenBy(const BindingSide& device, const PreferenceStore& prefs, const std::string& input, const std::string& control) {
    const std::string name = device.same(control);
    std::vector<std::string> mine;
    for (const auto& b : defaultInputBindings())
        if (input == b.input) mine = controlsOf(device, device.defaults(b));
    for (const auto& b : defaultInputBindings()) {
        if (input == b.input || !listsControl(controlsOf(device, device.bound(prefs, b.input)), name)) continue;
        const auto theirs = controlsOf(device, device.defaults(b));
        const bool together = std::any_of(mine.begin(), mine.end(), [&](const std::string& c) { return listsControl(theirs, c); });
        if (!together) return b.input;
    }
    return {};
}

// The holder gets the input's entire former list in place of the control, and the input keeps only
// the control. With "A,Left" on the input and "W,Up" on the holder, swapping W leaves the holder
// with "A,Left,Up" and the input with "W". If the input had nothing bound, the holder simply loses
// the control.
void swapControl(const BindingSide& device, PreferenceStore& prefs, const std::string& input, const std::string& control, const std::string& holder) {
    const std::string name = device.same(control);
    // Both old lists are read before either preference is written, or the exchange would lose one
    // of them.
    const std::string mine = device.bound(prefs, input);
    std::string given;
    for (const auto& c : split(device.bound(prefs, holder))) {
        const std::string part = device.same(c) == name ? mine : c;
        if (!part.empty()) given += (given.empty() ? "" : ",") + part;
    }
    prefs.setString(device.prefix + holder, given);
    prefs.setString(device.prefix + input, control);
}

} // namespace

std::string InputBindings::keyTakenBy(const PreferenceStore& prefs, const std::string& input, SDL_Keycode key) {
    return takenBy(kKeyboard, prefs, input, SDL_GetKeyName(key));
}

void InputBindings::swapKey(PreferenceStore& prefs, const std::string& input, SDL_Keycode key, const std::string& holder) {
    swapControl(kKeyboard, prefs, input, SDL_GetKeyName(key), holder);
}

std::string InputBindings::padTakenBy(const PreferenceStore& prefs, const std::string& input, const std::string& control) {
    return takenBy(kGamepad, prefs, input, control);
}

void InputBindings::swapPad(PreferenceStore& prefs, const std::string& input, const std::string& control, const std::string& holder) {
    swapControl(kGamepad, prefs, input, control, holder);
}

std::string InputBindings::padButtonControl(SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    return name ? name : "";
}

// Writes the form the constructor reads back and signedControl compares: "-leftx" or "+leftx" for
// a stick, a bare name for a trigger. A sign of 0 on a stick counts as plus.
std::string InputBindings::padAxisControl(SDL_GameControllerAxis axis, int sign) {
    const char* found = SDL_GameControllerGetStringForAxis(axis);
    const std::string name = found ? found : "";
    return isTrigger(axis) ? name : (sign < 0 ? "-" : "+") + name;
}

void InputBindings::bindPadButton(PreferenceStore& prefs, const std::string& input, SDL_GameControllerButton button) {
    prefs.setString("pad." + input, padButtonControl(button));
}

void InputBindings::bindPadAxis(PreferenceStore& prefs, const std::string& input, SDL_GameControllerAxis axis, int sign) {
    prefs.setString("pad." + input, padAxisControl(axis, sign));
}

} // namespace eng::render
