/*
 * Covers how a store page address is built from an identifier, how store settings are read from a
 * content folder, and which addresses an application opens once a store scheme is allowed. The
 * three tests share no state: the first needs just a store, the second a temporary folder and a
 * log, the third an application.
 */
#include "engine/platform/app_store.hpp"

#include "common/headless_world.hpp"
#include "engine/platform/application.hpp"
#include "engine/base/log.hpp"

#include <gtest/gtest.h>

using eng::AppStore;

TEST(AppStore, StorePageCarriesTheEncodedIdentifier) {
    AppStore store(AppStore::Settings{});
    EXPECT_EQ(store.storePageUrl("com.orvane.bike"), "https://play.google.com/store/apps/details?id=com.orvane.bike");
    // Reserved characters become percent escapes: the space turns into %20 rather than a plus
    // sign, and é gives two escapes, %C3%A9, because its UTF-8 form has two bytes.
    EXPECT_EQ(store.storePageUrl("a&b=c d/é#"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%2F%C3%A9%23");
}

TEST(AppStore, SettingsComeFromTheContentFolder) {
    test::TempDir content;
    eng::Log log(eng::Log::Options{false, {}});
    EXPECT_EQ(AppStore::readSettings(content.path(), log).storeIdentifier, "com.orvane.skyshift"); // no file: defaults
    content.write("store.json", R"({"storeIdentifier": "com.example.game", "storeScheme": "appstore"})");
    const auto settings = AppStore::readSettings(content.path(), log);
    EXPECT_EQ(settings.storeIdentifier, "com.example.game");
    EXPECT_EQ(settings.storeScheme, "appstore");
    // A number where a string belongs does not throw; the default identifier comes back instead.
    content.write("store.json", R"({"storeIdentifier": 5})");
    EXPECT_EQ(AppStore::readSettings(content.path(), log).storeIdentifier, "com.orvane.skyshift");
    EXPECT_TRUE(log.contains("store.json"));
}

TEST(AppStore, TheStoreSchemeOpensBesidesWebAddresses) {
    eng::Application app;
    EXPECT_FALSE(app.openURL("market://details?id=com.orvane.bike")); // not before it is allowed
    app.allowStoreScheme("market");
    for (const std::string url : {"market://details?id=com.orvane.bike", "https://play.google.com/x"}) EXPECT_TRUE(app.openURL(url)) << url;
    // The scheme must match as a whole: marketplace is refused although it begins with market, and
    // a space spoils even an address of the allowed scheme.
    for (const std::string url : {"marketplace://x", "file:///etc/passwd", "market://x y", "javascript:alert(1)"}) EXPECT_FALSE(app.openURL(url)) << url;
    EXPECT_EQ(app.openedURLs().size(), 2u);
}
