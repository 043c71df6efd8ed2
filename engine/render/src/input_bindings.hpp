#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

namespace eng {
class PreferenceStore;
}

namespace eng::render {

// Which keys and gamepad controls press which named inputs ("throttle", "fly", ...): the
// defaults of engine/input_settings.hpp, or the player's rebinding from the preference store.
class InputBindings {
public:
    explicit InputBindings(const PreferenceStore& prefs);

    // An axis that holds an input as far as it is pushed: the whole axis (a trigger) or
    // one direction of it (a stick: sign -1 or +1).
    struct AxisUse {
        std::string input;
        int sign = 0;
    };

    std::vector<std::string> forKey(SDL_Keycode key) const;
    std::vector<std::string> forPadButton(SDL_GameControllerButton button) const;
    std::vector<AxisUse> forPadAxis(SDL_GameControllerAxis axis) const;

    // Makes `key` (or the pad control) the only one of `input`, stored in the preference store.
    static void bindKey(PreferenceStore& prefs, const std::string& input, SDL_Keycode key);
    static void bindPadButton(PreferenceStore& prefs, const std::string& input, SDL_GameControllerButton button);
    static void bindPadAxis(PreferenceStore& prefs, const std::string& input, SDL_GameControllerAxis axis, int sign);

    // The other input that `key` presses now and that does not share a key with `input` by
    // default (climb rides W with throttle on purpose), or empty.
    static std::string keyTakenBy(const PreferenceStore& prefs, const std::string& input, SDL_Keycode key);
    // `key` to `input`; the input that held it takes `input`'s keys in its place.
    static void swapKey(PreferenceStore& prefs, const std::string& input, SDL_Keycode key, const std::string& holder);

    // The same for a gamepad control, named as stored ("a", "righttrigger", "-lefty").
    static std::string padTakenBy(const PreferenceStore& prefs, const std::string& input, const std::string& control);
    static void swapPad(PreferenceStore& prefs, const std::string& input, const std::string& control, const std::string& holder);
    static std::string padButtonControl(SDL_GameControllerButton button);
    static std::string padAxisControl(SDL_GameControllerAxis axis, int sign);

private:
    std::multimap<SDL_Keycode, std::string> keys_;
    std::multimap<int, std::string> padButtons_;
    std::multimap<int, AxisUse> padAxes_;
};

// The amount a raw axis value (-32768..32767) holds an input, 0..1, past the dead zone.
float axisAmount(int raw, int sign);

} // namespace eng::render
