/*
 * Checks which addresses a device agrees to open, how it builds the store page address, and how
 * its settings are read from device.json. Opening is judged by the return value, the list of
 * opened addresses and the number of logged errors.
 */
#include "engine/device.hpp"

#include "common/headless_world.hpp"
#include "engine/log.hpp"

#include <gtest/gtest.h>

using eng::Device;

TEST(Device, OpensOnlyWebAndStoreAddresses) {
    eng::Log log(eng::Log::Options{false, {}});
    Device device(Device::Settings{}, log);
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.orvane.bike", true},
        {"http://127.0.0.1:8000/page", true},
        {"market://details?id=com.orvane.bike", true},
        {"MARKET://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"intent://x#Intent;end", false},
        {"https://example.com/\nrm -rf ~", false},
        {"", false},
    };
    // One device and one log serve the whole table, so the totals after the loop add up: four
    // accepted rows and six refused ones, with one error for each refusal. The MARKET row shows
    // that the case of the scheme does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(device.openUrl(c.url), c.opened);
    }
    EXPECT_EQ(device.openedUrls().size(), 4u);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 6u);
}

TEST(Device, StorePageCarriesTheEncodedIdentifier) {
    eng::Log log(eng::Log::Options{false, {}});
    Device device(Device::Settings{}, log);
    EXPECT_EQ(device.storePageUrl("com.orvane.bike"), "https://play.google.com/store/apps/details?id=com.orvane.bike");
    // The slash is encoded too, as %2F, so the identifier stays a single query value.
    EXPECT_EQ(device.storePageUrl("a&b=c d/é"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%2F%C3%A9");
}

TEST(Device, SettingsComeFromTheContentFolder) {
    test::TempDir content;
    eng::Log log(eng::Log::Options{false, {}});
    EXPECT_EQ(Device::readSettings(content.path(), log).storeIdentifier, "com.orvane.skyshift"); // no file: defaults
    content.write("device.json", R"({"storeIdentifier": "com.example.game", "storeScheme": "appstore"})");
    const auto settings = Device::readSettings(content.path(), log);
    EXPECT_EQ(settings.storeIdentifier, "com.example.game");
    EXPECT_EQ(settings.storeScheme, "appstore");
    // The file does not mention launchBrowser, and a key left out keeps its default, which is off.
    EXPECT_FALSE(settings.launchBrowser);
    content.write("device.json", R"({"storeIdentifier": 5})");
    // The value has the wrong type, so the default is used and the earlier identifier does not
    // linger; the log then names the file.
    EXPECT_EQ(Device::readSettings(content.path(), log).storeIdentifier, "com.orvane.skyshift");
    EXPECT_TRUE(log.contains("device.json"));
}
