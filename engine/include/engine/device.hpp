#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

// What the game asks of the device it runs on: its own store identifier and opening web
// or store pages. The settings come from "device.json" in the content folder when present:
// {"storeIdentifier": ..., "storeDetailsUrl": ..., "storeScheme": ..., "launchBrowser": false}.
class Device {
public:
    struct Settings {
        std::string storeIdentifier = "com.orvane.skyshift";
        // The store's details page; the identifier is appended, URL-encoded.
        std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";
        std::string storeScheme = "market"; // the store app's own links, besides http and https
        // Off: a URL is only logged and recorded (headless runs, tests). On: handed to
        // xdg-open as one argument, never through a shell.
        bool launchBrowser = false;
    };

    Device(Settings settings, Log& log);
    // Reads "device.json" of the content folder over the defaults; a bad file is reported
    // in the log and the defaults stay.
    static Settings readSettings(const std::filesystem::path& contentDir, Log& log);

    const Settings& settings() const { return settings_; }
    const std::string& storeIdentifier() const { return settings_.storeIdentifier; }
    std::string storePageUrl(std::string_view appId) const;

    // Opens http, https and store-scheme URLs; anything else is refused with an error line.
    // Returns whether the URL was accepted.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    Settings settings_;
    Log& log_;
    std::vector<std::string> opened_;
};

// Percent-encodes everything but unreserved characters (RFC 3986), for a query value.
std::string percentEncode(std::string_view text);

} // namespace eng
