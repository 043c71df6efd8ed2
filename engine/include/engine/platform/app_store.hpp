#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Log;

// This app in the app store: its own store identifier and the address of a store page.
// The settings come from "store.json" in the content folder when present:
// {"storeIdentifier": ..., "storeDetailsUrl": ..., "storeScheme": ...}.
class AppStore {
public:
    struct Settings {
        std::string storeIdentifier = "com.orvane.skyshift";
        // The store's details page; the identifier is appended, URL-encoded.
        std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";
        std::string storeScheme = "market"; // the store app's own links, opened besides http and https
    };

    explicit AppStore(Settings settings) : settings_(std::move(settings)) {}
    // Reads "store.json" of the content folder over the defaults; a bad file is reported in
    // the log and the defaults stay.
    static Settings readSettings(const std::filesystem::path& contentDir, Log& log);

    const Settings& settings() const { return settings_; }
    const std::string& storeIdentifier() const { return settings_.storeIdentifier; }
    std::string storePageUrl(std::string_view appId) const;

private:
    Settings settings_;
};

// Percent-encodes everything but unreserved characters (RFC 3986), for a query value.
std::string percentEncode(std::string_view text);

} // namespace eng
