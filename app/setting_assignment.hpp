#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.hpp"

namespace skyshift {

// One "--set KEY=VALUE" of the command line, typed as the key is stored.
struct SettingAssignment {
    std::string key;
    eng::PreferenceStore::Value value;
};

// The assignment `text` asks for. Throws std::invalid_argument, naming the key and the
// value, when it is not KEY=VALUE, the key is unknown, or the value does not fit the key's
// type: integers are whole decimal numbers of 32 bits, floats finite decimal numbers, texts
// UTF-8. Nothing is stored.
SettingAssignment parseSettingAssignment(std::string_view text);

void store(eng::PreferenceStore& prefs, const SettingAssignment& assignment);

} // namespace skyshift
