// The real game on the menu scene, its promotion descriptor and icons served from the sample
// under content/promo/sample by a loopback server the test starts.
#include "common/loopback_server.hpp"
#include "common/promo_sample.hpp"
#include "common/scripted_run.hpp"
#include "common/text_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs the menu scene against a loopback server and checks what the promotion card, the list page
// and the exit dialog's ad show, which files they cache and how many requests they make. Each test
// points a temporary copy of the content at its server before the run starts, since the game reads
// the address from there. The server outlives the launches within a test, so its request counts
// add up over them. This helper collects the names of the list page's rows in the order of their
// paths, because a json object iterates its keys sorted.
std::vector<std::string> rowNames(const json& dump) {
    std::vector<std::string> names;
    for (const auto& [path, text] : dump["texts"].items())
        if (path.starts_with("/MenuCanvas/MoreApps/Page/List/") && path.ends_with("/Name")) names.push_back(text);
    return names;
}

} // namespace

TEST(PromotionMenuTest, WithoutAServerTheMenuKeepsItsLayoutAndLogsOneErrorPerHandler) {
    test::TempDir content;
    test::pointPromotionAt(content, test::closedLoopbackUrl("/sample/descriptor.json"));
    test::ScriptedRun run("menu_promotion.txt");
    run.fromSplash();
    run.snapshotAt(0.5);
    const auto result = run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& menu = run.at(0.5);
    int errors = 0;
    // Adds 1 for each log line that holds the text, since the comparison is worked out before the
    // +=.
    for (const auto& line : menu["log"]) errors += line.dump().find("WWW error: ") != std::string::npos;
    EXPECT_EQ(errors, 2); // the panel and the list page
    // A failed download may not leave a descriptor behind, or the next launch would find a cache
    // that was never filled.
    EXPECT_FALSE(fs::exists(run.dataDir() / "Orvane_SelfCrossPromo.json"));
    EXPECT_EQ(test::fieldsOf(menu, "/PromoPanel/Icon", "Image")["sprite"], "pictures/promo/builtin_racer.png");
    EXPECT_EQ(menu["texts"]["/PromoPanel/Name"], "Moto Stunt Arena");
    EXPECT_EQ(run.final()["openedURLs"], json::array({"https://play.google.com/store/apps/details?id=com.orvane.stuntarena"}))
        << "the card as laid out opens the store page of the app it shows";
    EXPECT_EQ(rowNames(menu), std::vector<std::string>{"Moto Stunt Arena"}); // the built-in entry
    EXPECT_TRUE(test::isActive(menu, "/MenuCanvas/MoreApps/MoreAppsButton"));
}

TEST(PromotionMenuTest, TheSampleFillsThePanelAndTheListPageAndTheButtonsOpenStorePages) {
    test::LoopbackServer server;
    test::TempDir content;
    test::pointPromotionAt(content, server.url("/sample/descriptor.json"));
    test::servePromotionSample(content, server);
    test::ScriptedRun run("menu_promotion.txt");
    run.fromSplash();
    run.snapshotAt(0.5);
    const auto result = run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& filled = run.at(0.5);
    const json& panel = test::fieldsOf(filled, "/PromoPanel", "SelfCrossPromotionHandler");
    // Which of the three apps the card picks is left open, so the test reads the id from the
    // handler and derives the expected title and store page from it.
    const std::string shown = panel["id"];
    EXPECT_EQ(test::fieldsOf(filled, "/PromoPanel/Icon", "Image")["sprite"], "picture 64x64");
    const std::map<std::string, std::string> titles = {
        {"com.orvane.hillclimb", "Bike Hill Climb"}, {"com.orvane.skyrace", "Sky Race"}, {"com.orvane.waterjet", "Water Jet Rush"}};
    ASSERT_TRUE(titles.count(shown)) << shown;
    EXPECT_EQ(filled["texts"]["/PromoPanel/Name"], titles.at(shown)) << "the card names the app it promotes";
    EXPECT_EQ(rowNames(filled), (std::vector<std::string>{"Bike Hill Climb", "Sky Race", "Water Jet Rush"}));
    for (int i = 0; i < 3; ++i) {
        // The card and the list page cache their icons under names of their own, so three apps
        // give six files.
        EXPECT_TRUE(fs::exists(run.dataDir() / ("SelfCrossPromo_" + std::to_string(i) + ".png"))) << i;
        EXPECT_TRUE(fs::exists(run.dataDir() / ("MoreAppIcon_" + std::to_string(i) + ".png"))) << i;
    }
    EXPECT_EQ(test::readTextOrEmpty(run.dataDir() / "Orvane_MoreApps.json"), test::readTextOrEmpty(run.dataDir() / "Orvane_SelfCrossPromo.json"));
    EXPECT_EQ(server.requests("/sample/descriptor.json"), 2);
    // Two descriptor requests and three icons for each of the two handlers make 8.
    EXPECT_EQ(server.totalRequests(), 2 + 2 * 3);

    const json& end = run.final();
    // The array must match as a whole, so a second page opened by the OK button would fail here.
    EXPECT_EQ(end["openedURLs"], json::array({"https://play.google.com/store/apps/details?id=" + shown}))
        << "the store button opens the page; OK only puts the card away";
    EXPECT_FALSE(test::isActive(end, "/PromoPanel"));
    EXPECT_FALSE(test::isActive(end, "/MenuCanvas/MoreApps/Page"));

    // The next launch works from the cache until the one check of the run finds nothing new.
    run.nextLaunch("menu_promotion.txt");
    run.snapshotAt(0.5);
    ASSERT_EQ(run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()}).exitCode, 0);
    // The count goes from 8 to 10: each handler asks for the descriptor once more, and no icon is
    // fetched again.
    EXPECT_EQ(server.totalRequests(), 2 + 2 * 3 + 2);
    EXPECT_EQ(rowNames(run.at(0.5)).size(), 3u);
}

TEST(PromotionMenuTest, TheExitDialogsNativeAdFillsWhenItFirstOpensAndOpensItsAppsStorePage) {
    test::LoopbackServer server;
    test::TempDir content;
    test::pointPromotionAt(content, server.url("/sample/descriptor.json"));
    test::servePromotionSample(content, server);
    test::ScriptedRun run("menu_exit_native_ad.txt");
    run.fromSplash();
    // Two looks at the same ad: at 0.25 the dialog is still closed, at 0.5 it is open.
    run.snapshotAt(0.25);
    run.snapshotAt(0.5);
    const auto result = run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string(), "--seed", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const std::string ad = "/MenuCanvas/ExitDialog/NativeAd";
    EXPECT_EQ(test::fieldsOf(run.at(0.25), ad + "/Icon", "Image")["sprite"], "pictures/promo/builtin_racer.png")
        << "the designer's picture until the dialog opens";
    // The count is read after the run has ended, so it covers the whole run.
    EXPECT_EQ(server.requests("/sample/descriptor.json"), 3) << "the card, the list page and the native ad";
    const json& open = run.at(0.5);
    ASSERT_TRUE(test::isActive(open, ad));
    EXPECT_EQ(test::fieldsOf(open, ad + "/Icon", "Image")["sprite"], "picture 64x64");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(run.dataDir() / ("NativeAds_" + std::to_string(i) + ".png"))) << i;
    EXPECT_EQ(test::readTextOrEmpty(run.dataDir() / "Orvane_NativeAds.json"), test::readTextOrEmpty(run.dataDir() / "Orvane_SelfCrossPromo.json"));

    const std::string shown = test::fieldsOf(open, ad, "NativeAdsHandler")["id"];
    const json& end = run.final();
    const json opened = end["openedURLs"];
    // back() on an empty array is undefined, so the test has to stop here if no page was opened.
    ASSERT_FALSE(opened.empty());
    // The last page counts; pages opened earlier in the script don't disturb the check.
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=" + shown);
    EXPECT_FALSE(test::isActive(end, ad)) << "its close button hides the ad";
    EXPECT_TRUE(test::isActive(end, "/MenuCanvas/ExitDialog")) << "and keeps the dialog";
}

TEST(PromotionMenuTest, AnIconCutShortAfterItsHeaderIsNotCachedAndIsFetchedAgainOnTheNextLaunch) {
    test::LoopbackServer server;
    test::TempDir content;
    test::pointPromotionAt(content, server.url("/sample/descriptor.json"));
    test::servePromotionSample(content, server);
    // The server's copy of icon 1 ends halfway through its pixel data, its header intact.
    const std::string whole = test::readTextOrEmpty(content.path() / "promo" / "sample" / "icon1.png");
    // This has to come after servePromotionSample, so that the short copy replaces the whole icon
    // on the same path.
    server.serve("/sample/icon1.png", whole.substr(0, whole.size() / 2));
    test::ScriptedRun run("menu_promotion.txt");
    run.fromSplash();
    run.snapshotAt(0.5);
    ASSERT_EQ(run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()}).exitCode, 0);
    // One request from each handler: neither tries again within the same launch.
    EXPECT_EQ(server.requests("/sample/icon1.png"), 2) << "the card and the list page";
    EXPECT_FALSE(fs::exists(run.dataDir() / "SelfCrossPromo_1.png"));
    EXPECT_FALSE(fs::exists(run.dataDir() / "MoreAppIcon_1.png"));
    EXPECT_TRUE(fs::exists(run.dataDir() / "MoreAppIcon_0.png"));
    // An app whose icon can't be used is left out of the list, while the rows around it stay.
    EXPECT_EQ(rowNames(run.at(0.5)), (std::vector<std::string>{"Bike Hill Climb", "Water Jet Rush"}));

    // Once the server has the whole icon, the next launch fetches it and shows the app.
    server.serve("/sample/icon1.png", whole);
    run.nextLaunch("menu_promotion.txt");
    run.snapshotAt(0.5);
    ASSERT_EQ(run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()}).exitCode, 0);
    // Two requests for the short copy in the first launch and two for the whole icon in the
    // second.
    EXPECT_EQ(server.requests("/sample/icon1.png"), 4);
    // Both requests date from the first launch; the second one added none.
    EXPECT_EQ(server.requests("/sample/icon0.png"), 2) << "whole icons stay cached";
    // The cached file holds the served bytes unchanged.
    EXPECT_EQ(test::readTextOrEmpty(run.dataDir() / "MoreAppIcon_1.png"), whole);
    EXPECT_EQ(rowNames(run.at(0.5)), (std::vector<std::string>{"Bike Hill Climb", "Sky Race", "Water Jet Rush"}));
}
