#include "input_bindings.hpp"

#include <algorithm>
#include <sstream>

#include "engine/input/input_settings.hpp"
#include "engine/platform/preference_store.hpp"

namespace eng::render {

namespace {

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

float axisAmount(int raw, int sign) {
    const float v = static_cast<float>(raw) / 32767.f;
    const float along = sign < 0 ? -v : v;
    const float dead = sign == 0 ? kTriggerDeadZone : kStickDeadZone;
    return std::clamp((along - dead) / (1.f - dead), 0.f, 1.f);
}

InputBindings::InputBindings(std::span<const InputBinding> defaults, const PreferenceStore& prefs) {
    for (const auto& binding : defaults) {
        const std::string input = binding.input;
        for (const auto& name : split(boundKeys(defaults, prefs, input)))
            if (SDL_Keycode key = SDL_GetKeyFromName(name.c_str()); key != SDLK_UNKNOWN) keys_.emplace(key, input);
        for (std::string name : split(boundPad(defaults, prefs, input))) {
            int sign = 0;
            if (name[0] == '+' || name[0] == '-') {
                sign = name[0] == '-' ? -1 : 1;
                name.erase(0, 1);
            }
            if (auto b = SDL_GameControllerGetButtonFromString(name.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID && sign == 0)
                padButtons_.emplace(static_cast<int>(b), input);
            else if (auto a = SDL_GameControllerGetAxisFromString(name.c_str()); a != SDL_CONTROLLER_AXIS_INVALID)
                padAxes_.emplace(static_cast<int>(a), AxisUse{input, isTrigger(a) ? 0 : sign == 0 ? 1 : sign});
        }
    }
}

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

void InputBindings::bindKey(PreferenceStore& prefs, const std::string& input, SDL_Keycode key) {
    prefs.setString("keys." + input, SDL_GetKeyName(key));
}

std::string InputBindings::keyTakenBy(std::span<const InputBinding> defaults, const PreferenceStore& prefs, const std::string& input, SDL_Keycode key) {
    const std::string name = SDL_GetKeyName(key);
    std::vector<std::string> mine;
    for (const auto& b : defaults)
        if (input == b.input) mine = split(b.keys);
    for (const auto& b : defaults) {
        if (input == b.input) continue;
        const auto bound = split(boundKeys(defaults, prefs, b.input));
        if (std::find(bound.begin(), bound.end(), name) == bound.end()) continue;
        const auto theirs = split(b.keys);
        const bool together = std::any_of(mine.begin(), mine.end(), [&](const std::string& k) {
            return std::find(theirs.begin(), theirs.end(), k) != theirs.end();
        });
        if (!together) return b.input;
    }
    return {};
}

void InputBindings::swapKey(std::span<const InputBinding> defaults, PreferenceStore& prefs, const std::string& input, SDL_Keycode key, const std::string& holder) {
    const std::string name = SDL_GetKeyName(key);
    std::string given;
    for (const auto& k : split(boundKeys(defaults, prefs, holder))) {
        const std::string part = k == name ? boundKeys(defaults, prefs, input) : k;
        if (!part.empty()) given += (given.empty() ? "" : ",") + part;
    }
    prefs.setString("keys." + holder, given);
    bindKey(prefs, input, key);
}

void InputBindings::bindPadButton(PreferenceStore& prefs, const std::string& input, SDL_GameControllerButton button) {
    prefs.setString("pad." + input, SDL_GameControllerGetStringForButton(button));
}

void InputBindings::bindPadAxis(PreferenceStore& prefs, const std::string& input, SDL_GameControllerAxis axis, int sign) {
    const std::string name = SDL_GameControllerGetStringForAxis(axis);
    prefs.setString("pad." + input, isTrigger(axis) ? name : (sign < 0 ? "-" : "+") + name);
}

} // namespace eng::render
