/*
 * Feeds a table of addresses to the application and checks that the accepted ones, and no others,
 * are both recorded and passed to the opener callback, in the same order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.hpp"

TEST(ApplicationTest, OpensOnlyWebAddresses) {
    eng::Application app;
    std::vector<std::string> handedOn;
    app.setOpener([&](const std::string& url) { handedOn.push_back(url); });
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/app?id=1", true}, {"http://example.org", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},         {"https://a b", false},       {"", false},
                 {"https://x\n--option", false},       {"HTTPS://Example.org/", true}, {"http://", false},
                 {"https:///etc/passwd", false},        {"http://x\x7f", false}};
    std::size_t count = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
        // The bool adds 0 or 1, so the count ends as the number of rows marked true, here 3.
        count += c.opened;
    }
    EXPECT_EQ(app.openedURLs().size(), count);
    EXPECT_EQ(handedOn, app.openedURLs());
}
