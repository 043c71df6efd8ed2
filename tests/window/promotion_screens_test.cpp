// The promotion card, the list page and the exit dialog's native ad in the window, filled from
// the sample descriptor and icons served by a loopback server the test starts: the downloaded
// icons are drawn where the layout puts them, each in its app's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/loopback_server.hpp"
#include "common/promo_sample.hpp"
#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;
using test::Picture;

namespace {

#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

// The sample's icons: a tile of the app's colour with a lighter diagonal band.
const std::map<std::string, glm::ivec3> kIconColour = {
    {"com.orvane.hillclimb", {214, 64, 52}}, {"com.orvane.skyrace", {46, 134, 222}}, {"com.orvane.waterjet", {39, 174, 96}}};

using test::difference;

// Where texel (50, 10) of a 64-texel icon drawn in the box at `min` of `side` pixels lands: off the band.
glm::ivec3 iconTile(const Picture& p, float minX, float minY, float side) {
    const float scale = side / 64.f;
    return p.at(static_cast<int>(minX + 50.5f * scale), static_cast<int>(minY + 10.5f * scale));
}

::testing::AssertionResult showsIconOf(const Picture& p, glm::ivec3 at, const std::string& id) {
    const glm::ivec3 want = kIconColour.at(id);
    if (difference(at, want) < 45) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found " << at.r << "," << at.g << "," << at.b << " for " << id << " (" << want.r << ","
                                         << want.g << "," << want.b << ") in a " << p.width << " wide picture";
}

} // namespace

TEST(PromotionScreensTest, DownloadedIconsShowOnTheCardTheListRowsAndTheNativeAd) {
    SKIP_WITHOUT_WINDOW();
    test::LoopbackServer server;
    test::TempDir content;
    test::pointPromotionAt(content, server.url("/sample/descriptor.json"));
    test::servePromotionSample(content, server);
    test::WindowedRun run("menu_promotion_filled.txt");
    run.startIn("MenuScene");
    const auto result = run.run(3.5, {"--seed", "11", "--content", content.path().string(), "--set", "Quality=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& last = run.final();

    auto panel = Picture::read(run.work() / "panel.png");
    ASSERT_TRUE(panel);
    const std::string promoted = test::fieldsOf(last, "/PromoPanel", "SelfCrossPromotionHandler")["id"];
    EXPECT_EQ(test::fieldsOf(last, "/PromoPanel/Icon", "Image")["sprite"], "picture 64x64");
    // The card's icon: 160 layout units square, 110 above the middle of a 1280x720 screen.
    EXPECT_TRUE(showsIconOf(*panel, iconTile(*panel, 560, 170, 160), promoted));

    auto list = Picture::read(run.work() / "list.png");
    ASSERT_TRUE(list);
    // Rows of 120 from the top of the 700x480 list; each icon 96 square, 12 in from the row's corner.
    const char* ids[] = {"com.orvane.hillclimb", "com.orvane.skyrace", "com.orvane.waterjet"};
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(showsIconOf(*list, iconTile(*list, 302, 140 + 6 + 120 * row, 96), ids[row])) << "row " << row;

    // The exit dialog's native ad under the dialog (raised 60 above the middle): its icon 100
    // square, 16 in.
    ASSERT_TRUE(test::isActive(last, "/MenuCanvas/ExitDialog/NativeAd"));
    const std::string native = test::fieldsOf(last, "/MenuCanvas/ExitDialog/NativeAd", "NativeAdsHandler")["id"];
    EXPECT_TRUE(showsIconOf(run.picture(), iconTile(run.picture(), 346, 482, 100), native));
    EXPECT_EQ(server.requests("/sample/descriptor.json"), 3) << "the card, the list page and the native ad";
}
