/*
 * Turns a KEY=VALUE text into a typed value, and in a separate step writes it to a preference
 * store. The key is looked for among the PrefsManager keys, then the input bindings, then the
 * window settings, and the first match decides which values are accepted. Every refusal is thrown
 * while parsing, so store() only ever picks the setter.
 */
#include "app/setting_assignment.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/PrefsManager.hpp"
#include "app/default_bindings.hpp"
#include "engine/input/input_settings.hpp"
#include "engine/base/utf8.hpp"

namespace skyshift {

namespace {

// The whole text as a number of type T, or nothing: no spaces, signs other than a leading
// minus, hexadecimal forms or trailing characters.
template <class T> std::optional<T> wholeNumber(std::string_view text) {
    T number{};
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use and still reports success: "12x" gives
    // 12 with stop at the x, so stop must be compared with end.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Returns the exception for the caller to throw. The value may hold malformed bytes, so they are
// replaced before entering the message.
std::invalid_argument refused(std::string_view key, std::string_view value, const std::string& why) {
    return std::invalid_argument("--set " + std::string(key) + ": '" + eng::withReplacementCharacters(value) + "' " + why);
}

std::string text(std::string_view key, std::string_view value) {
    if (!eng::isValidUtf8(value)) throw refused(key, value, "is not valid UTF-8 text");
    return std::string(value);
}

eng::PreferenceStore::Value typed(const PrefsManager::KeyInfo& info, std::string_view value) {
    using Type = PrefsManager::KeyInfo::Type;
    switch (info.type) {
    case Type::Integer:
        if (const auto number = wholeNumber<int>(value)) return *number;
        throw refused(info.key, value, "is not a whole number from -2147483648 to 2147483647");
    case Type::Float:
        // from_chars also reads "inf" and "nan" as floats, hence the finite test.
        if (const auto number = wholeNumber<float>(value); number && std::isfinite(*number)) return *number;
        throw refused(info.key, value, "is not a finite decimal number within a float's range");
    case Type::Text: return text(info.key, value);
    }
    throw refused(info.key, value, "has no known type");
}

} // namespace

SettingAssignment parseSettingAssignment(std::string_view assignment) {
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
    const auto equals = assignment.find('=');
    // "=5" is refused for its empty key, while "a=" passes with an empty value, which a number
    // type then refuses.
    if (equals == std::string_view::npos || equals == 0)
        throw std::invalid_argument("--set expects KEY=VALUE, got '" + eng::withReplacementCharacters(assignment) + "'");
    const std::string_view key = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    for (const auto& info : PrefsManager::Keys())
        if (key == info.key) return {std::string(key), typed(info, value)};
    if (eng::isBindingSetting(defaultInputBindings(), key)) return {std::string(key), text(key, value)};
    for (const auto& setting : eng::windowSettings()) {
        if (key != setting.key) continue;
        // "-1" parses but fails the lower bound and reaches the throw below, so a matched key
        // never falls through to the unknown-key error.
        if (const auto number = wholeNumber<int>(value); number && *number >= 0) return {std::string(key), *number};
        throw refused(key, value, "is not a whole number from 0 up");
    }
    throw std::invalid_argument("--set: unknown preference key '" + eng::withReplacementCharacters(key) + "'");
}

void store(eng::PreferenceStore& prefs, const SettingAssignment& assignment) {
    // The last branch takes whatever is neither int nor float, so another numeric alternative in
    // Value would need its own branch.
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) prefs.setInt(assignment.key, value);
            else if constexpr (std::is_same_v<T, float>) prefs.setFloat(assignment.key, value);
            else prefs.setString(assignment.key, value);
        },
        assignment.value);
}

} // namespace skyshift
