#include "engine/platform/app_store.hpp"

#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"

namespace eng {

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}

AppStore::Settings AppStore::readSettings(const std::filesystem::path& contentDir, Log& log) {
    Settings settings;
    const auto file = contentDir / "store.json";
    std::ifstream in(file);
    if (!in) return settings;
    try {
        const auto j = nlohmann::json::parse(in);
        settings.storeIdentifier = j.value("storeIdentifier", settings.storeIdentifier);
        settings.storeDetailsUrl = j.value("storeDetailsUrl", settings.storeDetailsUrl);
        settings.storeScheme = j.value("storeScheme", settings.storeScheme);
    } catch (const nlohmann::json::exception& e) {
        log.error(file.string() + ": store settings not used: " + e.what());
        return Settings{};
    }
    return settings;
}

std::string AppStore::storePageUrl(std::string_view appId) const { return settings_.storeDetailsUrl + percentEncode(appId); }

} // namespace eng
