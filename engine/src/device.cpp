/*
 * Opens addresses outside the game and builds store page links, using settings from device.json.
 * openUrl checks the scheme and the characters, records and logs an accepted address, and hands it
 * to xdg-open if launchBrowser is set. A refused address is logged as an error and not recorded.
 * The log passed to the constructor is kept by reference and has to outlive the device.
 */
#include "engine/device.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/log.hpp"

extern char** environ;

namespace eng {

namespace {

std::string lowerScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    if (scheme.empty() || !std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool hasControlCharacters(std::string_view url) {
    // Bytes from 0x80 up pass, so UTF-8 text is accepted; a space passes too.
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

void launch(const std::string& url, Log& log) {
    // The address is an argument of its own and no shell is involved, so characters such as & or ;
    // have no special meaning.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    // posix_spawnp returns the error number itself and not -1.
    if (failed != 0) {
        log.error("cannot open " + url + ": xdg-open did not start");
        return;
    }
    // Waiting happens on a separate thread so the game does not stall until xdg-open ends. child
    // is copied because this function returns first.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0); // reaps it, so no zombie is left
    }).detach();
}

} // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Goes byte by byte, so a character of two UTF-8 bytes yields two escapes: 0xC3 0xA9 becomes
    // %C3%A9.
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

Device::Device(Settings settings, Log& log) : settings_(std::move(settings)), log_(log) {}

Device::Settings Device::readSettings(const std::filesystem::path& contentDir, Log& log) {
    Settings settings;
    const auto file = contentDir / "device.json";
    std::ifstream in(file);
    // No file means default settings, and that is not logged.
    if (!in) return settings;
    try {
        const auto j = nlohmann::json::parse(in);
        settings.storeIdentifier = j.value("storeIdentifier", settings.storeIdentifier);
        settings.storeDetailsUrl = j.value("storeDetailsUrl", settings.storeDetailsUrl);
        settings.storeScheme = j.value("storeScheme", settings.storeScheme);
        settings.launchBrowser = j.value("launchBrowser", settings.launchBrowser);
    } catch (const nlohmann::json::exception& e) {
        log.error(file.string() + ": device settings not used: " + e.what());
        // One value of the wrong type discards the whole file, so settings are not a mix of file
        // and defaults.
        return Settings{};
    }
    return settings;
}

std::string Device::storePageUrl(std::string_view appId) const { return settings_.storeDetailsUrl + percentEncode(appId); }

bool Device::openUrl(const std::string& url) {
    const std::string scheme = lowerScheme(url);
    // The scheme of the address is already in lower case but storeScheme is compared as written,
    // so it has to be configured in lower case. An empty storeScheme allows none besides http and
    // https.
    const bool allowed = scheme == "http" || scheme == "https" || (!settings_.storeScheme.empty() && scheme == settings_.storeScheme);
    if (!allowed || hasControlCharacters(url)) {
        log_.error("refused to open '" + url + "': only http, https and " + settings_.storeScheme + " addresses are opened");
        return false;
    }
    // Recorded whether or not a browser is started, so the list shows requests even with
    // launchBrowser off. The result is true in both cases, also when xdg-open fails to start.
    opened_.push_back(url);
    log_.info("open URL: " + url);
    if (settings_.launchBrowser) launch(url, log_);
    return true;
}

} // namespace eng
