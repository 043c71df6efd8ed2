/*
 * Works out which keys and pad controls an input answers to, from the game's table of defaults and
 * the preferences that override it. The game installs its table as an engine service and gets it
 * back through defaultInputBindings; the lookups take the table as an argument and so need no
 * engine.
 */
#include "engine/input/input_settings.hpp"

#include <memory>
#include <utility>

#include "engine/engine.hpp"
#include "engine/platform/preference_store.hpp"

namespace eng {

namespace {
constexpr WindowSetting kWindowSettings[] = {kFullscreenSetting, kVsyncSetting, kFrameCapSetting, kPauseOnFocusLossSetting};

// The first match wins. Null means the table has no such input, which callers must check.
const InputBinding* bindingOf(std::span<const InputBinding> defaults, std::string_view input) {
    for (const auto& b : defaults)
        if (input == b.input) return &b;
    return nullptr;
}

// The engine's service holding the game's table.
struct DefaultInputBindings {
    std::span<const InputBinding> bindings;
};
} // namespace

void useDefaultInputBindings(Engine& engine, std::span<const InputBinding> bindings) {
    // Only the span is stored, not the bindings, so the game's table must outlive its use here, as
    // a static array does.
    engine.setService(std::make_shared<DefaultInputBindings>(DefaultInputBindings{bindings}));
}

std::span<const InputBinding> defaultInputBindings(const Engine& engine) {
    const auto* installed = engine.service<DefaultInputBindings>();
    return installed ? installed->bindings : std::span<const InputBinding>{};
}

std::span<const WindowSetting> windowSettings() { return kWindowSettings; }

std::string boundKeys(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input) {
    const InputBinding* b = bindingOf(defaults, input);
    // For "throttle" the preference is "keys.throttle"; the table's keys are the fallback, or an
    // empty string for an unknown input.
    return prefs.getString("keys." + std::string(input), b ? b->keys : "");
}

std::string boundPad(std::span<const InputBinding> defaults, const PreferenceStore& prefs, std::string_view input) {
    const InputBinding* b = bindingOf(defaults, input);
    return prefs.getString("pad." + std::string(input), b ? b->pad : "");
}

bool isBindingSetting(std::span<const InputBinding> defaults, std::string_view key) {
    // The prefix alone is not enough: "pad.boost" counts only if the table has an input "boost".
    for (std::string_view prefix : {"keys.", "pad."})
        if (key.starts_with(prefix)) return bindingOf(defaults, key.substr(prefix.size())) != nullptr;
    return false;
}

} // namespace eng
