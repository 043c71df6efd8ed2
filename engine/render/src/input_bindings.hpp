#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

namespace eng {
class PreferenceStore;
}

namespace eng::render {

// Which keys and gamepad buttons press which named inputs ("throttle", "fly", ...). The
// defaults can be changed per input in the preference store: "keys.<input>" holds SDL key
// names separated by commas ("W,Up"), "pad.<input>" SDL game-controller button names
// ("a,rightshoulder").
class InputBindings {
public:
    explicit InputBindings(const PreferenceStore& prefs);

    static const std::vector<std::string>& inputs();
    static std::string defaultKeys(const std::string& input);
    static std::string defaultPadButtons(const std::string& input);

    std::vector<std::string> forKey(SDL_Keycode key) const;
    std::vector<std::string> forPadButton(SDL_GameControllerButton button) const;

private:
    std::multimap<SDL_Keycode, std::string> keys_;
    std::multimap<int, std::string> padButtons_;
};

} // namespace eng::render
