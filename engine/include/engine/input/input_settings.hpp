#pragma once

#include <span>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class PreferenceStore;

// The keys and gamepad controls that press each named input, unless the player rebound it.
// The preference store keeps a rebinding per input: "keys.<input>" lists SDL key names
// ("W,Up"), "pad.<input>" SDL game-controller buttons and axes ("a", "righttrigger"; an axis
// that counts one way only has its sign in front: "-leftx").
struct InputBinding {
    const char* input;
    const char* keys;
    const char* pad;
};

// The defaults are the game's: it installs its table at start-up (kept, not copied); without
// one no input has a binding.
void useDefaultInputBindings(Engine& engine, std::span<const InputBinding> bindings);
std::span<const InputBinding> defaultInputBindings(const Engine& engine);

std::string boundKeys(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input);
std::string boundPad(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input);

// The whole-number settings of the window and their defaults, stored under these keys.
struct WindowSetting {
    const char* key;
    int defaultValue;
};
inline constexpr WindowSetting kFullscreenSetting{"fullscreen", 0};            // 1: full screen (F11 switches and stores it)
inline constexpr WindowSetting kVsyncSetting{"vsync", 1};                      // 0: swap without waiting for the display
inline constexpr WindowSetting kFrameCapSetting{"frameCap", 0};                // frames per second at most; 0: no cap
inline constexpr WindowSetting kPauseOnFocusLossSetting{"pauseOnFocusLoss", 1}; // 0: keep running in the background
std::span<const WindowSetting> windowSettings();

// Whether `key` is the binding of one of the inputs ("keys.throttle", "pad.fly").
bool isBindingSetting(std::span<const InputBinding> defaults, std::string_view key);

} // namespace eng
