// The real game on the menu scene, its promotion descriptor and icons served from the sample
// under content/promo/sample by a loopback server the test starts.
#include "common/loopback_server.hpp"
#include "common/scripted_run.hpp"

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The project's content with the promotion templates asking `descriptorUrl`.
void pointContentAt(const test::TempDir& content, const std::string& descriptorUrl) {
    // The whole content tree is copied into the temporary folder, so the binary gets a complete
    // set while the edits below leave the project's own templates untouched.
    fs::copy(SKYSHIFT_CONTENT_DIR, content.path(), fs::copy_options::recursive);
    for (const char* name : {"PromoPanel.json", "MoreAppsPage.json"}) {
        const std::string file = std::string("templates/promo/") + name;
        json stored = json::parse(readFile(content.path() / file));
        // Components without the field are written back as they were read.
        for (auto& component : stored["components"])
            if (component.contains("configFileUrl")) component["configFileUrl"] = descriptorUrl;
        content.write(file, stored.dump(1));
    }
}

// Serves the sample with its icon addresses moved to `server`.
void serveSample(const test::TempDir& content, test::LoopbackServer& server) {
    // Reads from the copy that pointContentAt makes, so that function has to run first or there is
    // no sample to read here.
    const fs::path sample = content.path() / "promo" / "sample";
    json descriptor = json::parse(readFile(sample / "descriptor.json"));
    for (auto& app : descriptor["AppsList-Android"]) {
        // Keeps just the file name of the address: one ending in "/a/icon.png" becomes "icon.png",
        // which is both the file read from the sample and the last part of the path served.
        const std::string icon = fs::path(app["IconUrl"].get<std::string>()).filename().string();
        server.serve("/sample/" + icon, readFile(sample / icon));
        app["IconUrl"] = server.url("/sample/" + icon);
    }
    server.serve("/sample/descriptor.json", descriptor.dump(1));
}

// The dump's texts are keyed by object path, and this JSON type iterates its keys in sorted order,
// so the names come back in the order of their row paths, not in the order the rows were made.
std::vector<std::string> rowNames(const json& dump) {
    std::vector<std::string> names;
    for (const auto& [path, text] : dump["texts"].items())
        if (path.starts_with("/MoreApps/Page/List/") && path.ends_with("/Name")) names.push_back(text);
    return names;
}

} // namespace

TEST(PromotionMenuTest, WithoutAServerTheMenuKeepsItsLayoutAndLogsOneErrorPerHandler) {
    test::TempDir content;
    pointContentAt(content, test::closedLoopbackUrl("/sample/descriptor.json"));
    test::ScriptedRun run("menu_promotion.txt");
    run.fromSplash();
    run.snapshotAt(0.5);
    const auto result = run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& menu = run.at(0.5);
    int errors = 0;
    // Adds one for a log entry that contains the text anywhere in its JSON form, however often it
    // occurs there.
    for (const auto& line : menu["log"]) errors += line.dump().find("WWW error: ") != std::string::npos;
    EXPECT_EQ(errors, 2); // the panel and the list page
    // A failed download must not leave a cache file that a later launch could take for a
    // descriptor.
    EXPECT_FALSE(fs::exists(run.dataDir() / "Orvane_SelfCrossPromo.json"));
    EXPECT_EQ(test::fieldsOf(menu, "/PromoPanel/Icon", "Image")["sprite"], "pictures/promo/builtin_racer.png");
    EXPECT_EQ(rowNames(menu), std::vector<std::string>{"Moto Stunt Arena"}); // the built-in entry
    EXPECT_TRUE(test::isActive(menu, "/MoreApps/MoreAppsButton"));
}

TEST(PromotionMenuTest, TheSampleFillsThePanelAndTheListPageAndTheButtonsOpenStorePages) {
    test::LoopbackServer server;
    test::TempDir content;
    // The server already has its address here, so the templates can be pointed at it before the
    // descriptor itself is served; both are in place before the game starts.
    pointContentAt(content, server.url("/sample/descriptor.json"));
    serveSample(content, server);
    test::ScriptedRun run("menu_promotion.txt");
    run.fromSplash();
    run.snapshotAt(0.5);
    const auto result = run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& filled = run.at(0.5);
    const json& panel = test::fieldsOf(filled, "/PromoPanel", "SelfCrossPromotionHandler");
    // The test does not fix which app the panel picks. It takes the id from the dump and builds
    // the expected store address from it further down.
    const std::string shown = panel["id"];
    EXPECT_EQ(test::fieldsOf(filled, "/PromoPanel/Icon", "Image")["sprite"], "picture 64x64");
    EXPECT_EQ(rowNames(filled), (std::vector<std::string>{"Bike Hill Climb", "Sky Race", "Water Jet Rush"}));
    // The panel and the list page each store their own copy of the three icons, which makes six
    // files.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fs::exists(run.dataDir() / ("SelfCrossPromo_" + std::to_string(i) + ".png"))) << i;
        EXPECT_TRUE(fs::exists(run.dataDir() / ("MoreAppIcon_" + std::to_string(i) + ".png"))) << i;
    }
    EXPECT_EQ(readFile(run.dataDir() / "Orvane_MoreApps.json"), readFile(run.dataDir() / "Orvane_SelfCrossPromo.json"));
    EXPECT_EQ(server.requests("/sample/descriptor.json"), 2);
    // Two handlers each fetch the descriptor once and three icons: 2 + 2 * 3 = 8 requests, so no
    // request was repeated or went to another path.
    EXPECT_EQ(server.totalRequests(), 2 + 2 * 3);

    const json& end = run.final();
    // Comparing the whole array also shows that no second page was opened.
    EXPECT_EQ(end["openedURLs"], json::array({"https://play.google.com/store/apps/details?id=" + shown}));
    EXPECT_FALSE(test::isActive(end, "/PromoPanel"));
    EXPECT_FALSE(test::isActive(end, "/MoreApps/Page"));

    // The next launch works from the cache until the one check of the run finds nothing new.
    run.nextLaunch("menu_promotion.txt");
    run.snapshotAt(0.5);
    ASSERT_EQ(run.run(1.0, {"--scene", "MenuScene", "--content", content.path().string()}).exitCode, 0);
    // The second launch adds just two requests, from 8 to 10. Both have to be descriptor checks if
    // the icons come from the stored files.
    EXPECT_EQ(server.totalRequests(), 2 + 2 * 3 + 2);
    EXPECT_EQ(rowNames(run.at(0.5)).size(), 3u);
}
