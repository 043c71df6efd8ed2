// Reading descriptors, and what the three handlers share and keep apart.
#include "promo/MoreAppsHandler.hpp"
#include "promo/NativeAdsHandler.hpp"
#include "promo/SelfCrossPromotionHandler.hpp"

#include "promo/register_promo.hpp"
#include "promo_world.hpp"

#include <gtest/gtest.h>

using test::PromoWorld;
using test::ServedApp;

TEST(PromotionDescriptor, ParsesVersionAndTheAndroidList) {
    struct Case {
        const char* name;
        std::string json;
        bool parses;
        int version;
        int apps;
    };
    // A version that is no whole number reads as 0 without failing the parse, and the apps are
    // still read. Parsing fails for broken JSON, for a top level that is no object and for an
    // Android list that is no array.
    const Case cases[] = {
        {"whole number", R"({"Version": 7, "AppsList-Android": [{}, {}]})", true, 7, 2},
        {"number as text", R"({"Version": "12", "AppsList-Android": []})", true, 12, 0},
        {"fractional text", R"({"Version": "2.5", "AppsList-Android": [{}]})", true, 0, 1},
        {"fractional number", R"({"Version": 2.5})", true, 0, 0},
        {"missing version", R"({"AppsList-Android": [{}]})", true, 0, 1},
        {"words", R"({"Version": "new"})", true, 0, 0},
        {"no Android list", R"({"Version": 3, "AppsList-iOS": [{}, {}, {}]})", true, 3, 0},
        {"separated suffix is another key", R"({"AppsList -Android": [{}]})", true, 0, 0},
        {"list that is no array", R"({"Version": 3, "AppsList-Android": {"AppTitle": "x"}})", false, 0, 0},
        {"not JSON", "<html>502</html>", false, 0, 0},
        {"truncated", R"({"Version": 3, "AppsList-Android": [)", false, 0, 0},
        {"array at the top", "[1, 2]", false, 0, 0},
        {"empty text", "", false, 0, 0},
    };
    PromoWorld w;
    // The handler is needed just for its parser. With a closed address and its log switched off,
    // its own download brings no descriptor to interfere with the cases.
    w.loadPanel("SelfCrossPromotionHandler", false, test::closedLoopbackUrl("/x"));
    auto& handler = w.world().component<SelfCrossPromotionHandler>("/Panel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count below belongs to this text alone.
        w.log().clear();
        const auto parsed = handler.parseResponse(c.json);
        ASSERT_EQ(parsed.has_value(), c.parses);
        EXPECT_EQ(w.linesWith("SelfCrossPromo: Json parse error"), c.parses ? 0 : 1);
        // A refused text has no result to look into.
        if (!parsed) continue;
        EXPECT_EQ(parsed->Version, c.version);
        EXPECT_EQ(parsed->AppsCount, c.apps);
        // The count and the stored items must agree, including for empty objects, which still take
        // a place.
        EXPECT_EQ(parsed->Items.size(), static_cast<std::size_t>(c.apps));
    }
}

TEST(PromotionDescriptor, AppFieldsThatAreMissingOrNoTextReadAsEmpty) {
    PromoWorld w;
    w.loadPanel("SelfCrossPromotionHandler", false, test::closedLoopbackUrl("/x"));
    auto& handler = w.world().component<SelfCrossPromotionHandler>("/Panel");
    // The second entry has a number and a null where text belongs and lacks its icon address; the
    // third is no object at all. Both keep their places, so positions in the result match those in
    // the descriptor.
    const auto parsed = handler.parseResponse(R"({"AppsList-Android": [
        {"AppTitle": "Sky Race", "IconUrl": "http://h/i.png", "Id": "com.orvane.race"},
        {"AppTitle": 5, "Id": null},
        "not an object"]})");
    ASSERT_TRUE(parsed);
    // Asserted, because the checks below index up to 2.
    ASSERT_EQ(parsed->Items.size(), 3u);
    EXPECT_EQ(parsed->Items[0].AppTitle, "Sky Race");
    EXPECT_EQ(parsed->Items[0].IconUrl, "http://h/i.png");
    EXPECT_EQ(parsed->Items[0].Id, "com.orvane.race");
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(parsed->Items[i].AppTitle, "");
        EXPECT_EQ(parsed->Items[i].IconUrl, "");
        EXPECT_EQ(parsed->Items[i].Id, "");
    }
}

namespace {
// A descriptor whose list `key` holds `count` copies of `entry`, with app `mark` told apart.
std::string longList(const std::string& key, int count, const std::string& entry, int mark = -1) {
    std::string text = R"({"Version": 2, ")" + key + R"(": [)";
    // Reserves room for each entry and its comma plus some slack. For 1.3 million "{}" entries
    // that is about 3.9 MB, taken once instead of by repeated growth.
    text.reserve(text.size() + static_cast<std::size_t>(count) * (entry.size() + 1) + 64);
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += i == mark ? R"({"Id": "marked"})" : entry;
    }
    return text + "]}";
}
} // namespace

TEST(PromotionDescriptor, OnlyTheFirstThousandAppsAreReadAndTheRestIsRefusedWithALine) {
    struct Case {
        const char* name;
        std::string json;
        int apps;
        int listed; // what the refusal line names; 0 for no line
    };
    // The nested Extra value makes the parser step over arrays and objects inside an entry without
    // losing its place or counting them as apps.
    const std::string app = R"({"AppTitle": "A", "IconUrl": "http://h/a.png", "Id": "com.a", "Extra": [[1, 2], {"x": [3]}]})";
    // 1000 and 1001 entries sit on either side of the limit: the first gives no line, the second
    // still yields 1000 apps but logs the refusal. The iOS case shows that a long list under
    // another key counts for nothing.
    const Case cases[] = {
        {"1.3 million empty entries under the byte cap", longList("AppsList-Android", 1'300'000, "{}", 999), 1000, 1300000},
        {"exactly the cap", longList("AppsList-Android", 1000, app, 999), 1000, 0},
        {"one over the cap", longList("AppsList-Android", 1001, app, 999), 1000, 1001},
        {"entries that are no objects", longList("AppsList-Android", 5000, "[[], 1, \"x\"]", 999), 1000, 5000},
        {"a long list of the other platform", longList("AppsList-iOS", 1'300'000, "{}"), 0, 0},
    };
    PromoWorld w;
    w.loadPanel("SelfCrossPromotionHandler", false, test::closedLoopbackUrl("/x"));
    auto& handler = w.world().component<SelfCrossPromotionHandler>("/Panel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.log().clear();
        const auto parsed = handler.parseResponse(c.json);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Version, 2);
        EXPECT_EQ(parsed->AppsCount, c.apps);
        ASSERT_EQ(parsed->Items.size(), static_cast<std::size_t>(c.apps));
        EXPECT_EQ(w.linesWith("SelfCrossPromo: the descriptor lists"), c.listed ? 1 : 0);
        if (c.listed) {
            // The line names the full number listed, so entries past the limit are still counted
            // though they are not kept.
            EXPECT_EQ(w.linesWith("the descriptor lists " + std::to_string(c.listed) + " apps; only the first 1000 are read"), 1);
        }
        // Too long a list is cut, not treated as a parse error.
        EXPECT_EQ(w.linesWith("SelfCrossPromo: Json parse error"), 0);
        // The iOS case yields no items, so there is nothing to index below.
        if (c.apps == 0) continue;
        // The marked entry must come last among those kept. A parser that kept the final thousand,
        // or lost one on the way, would have something else here.
        EXPECT_EQ(parsed->Items[999].Id, "marked") << "the first thousand, in order";
        // Picks the cases built from the full app entry; the others hold entries without these
        // fields.
        if (c.json.find("com.a") != std::string::npos) {
            EXPECT_EQ(parsed->Items[0].AppTitle, "A");
            EXPECT_EQ(parsed->Items[0].IconUrl, "http://h/a.png");
            EXPECT_EQ(parsed->Items[0].Id, "com.a");
        }
    }
}

TEST(PromotionDescriptor, AnUnparsableDownloadLogsTwoErrorsAndLeavesTheCache) {
    PromoWorld w;
    const std::vector<ServedApp> apps{{"A", "com.a", {1, 2, 3, 255}}};
    const std::string cached = w.descriptor("1", apps, "1");
    // The cache holds version 1 and the server offers 9, so the download would count as newer.
    // What keeps the cache is its list being a number instead of an array.
    w.cache("Orvane_SelfCrossPromo.json", "SelfCrossPromo_", cached, apps);
    w.server().serve("/descriptor.json", std::string("{\"Version\": 9, \"AppsList-Android\": 4}"));
    w.loadPanel();
    ASSERT_TRUE(w.until([&] { return w.linesWith("Error parsing downloaded descriptor file") == 1; }));
    // A single parse error means that the cached text itself was read without one.
    EXPECT_EQ(w.linesWith("SelfCrossPromo: Json parse error"), 1);
    // Compares the whole text, so a rewritten or shortened file would be noticed as well.
    EXPECT_EQ(w.dataFile("Orvane_SelfCrossPromo.json"), cached);
}

TEST(PromotionDescriptor, EachHandlerClassHasItsOwnFilesPrefixAndOneDownloadPerRun) {
    struct Case {
        std::string type, descriptorFile, iconPrefix, logPrefix;
    };
    const Case cases[] = {
        {"SelfCrossPromotionHandler", "Orvane_SelfCrossPromo.json", "SelfCrossPromo_", "SelfCrossPromo: "},
        {"NativeAdsHandler", "Orvane_NativeAds.json", "NativeAds_", "NativeAds: "},
        {"MoreAppsHandler", "Orvane_MoreApps.json", "MoreAppIcon_", "MoreAppsPage: "},
    };
    PromoWorld w;
    const std::string text = w.serve("4", {{"A", "com.a", {10, 20, 30, 255}}, {"B", "com.b", {40, 50, 60, 255}}}, "4");
    nlohmann::json objects = nlohmann::json::array();
    // The three handlers run in one scene against the same descriptor, so a shared file name or a
    // shared "already checked" mark would show up as a missing file or request.
    for (const auto& c : cases)
        objects.push_back({{"name", c.type},
                           {"components",
                            {{{"type", c.type}, {"logOn", true}, {"configFileUrl", w.server().url("/descriptor.json")}},
                             {{"type", "ListView"}, {"rowTemplate", "templates/Row.json"}}}}});
    w.world().loadScene("Menu", objects);
    // Done when every class has written its descriptor and both icons, not merely asked for them.
    ASSERT_TRUE(w.until([&] {
        // Comparing the text, not just the file's presence, keeps a half-written descriptor from
        // ending the wait.
        for (const auto& c : cases)
            if (w.dataFile(c.descriptorFile) != text || !w.dataFileExists(c.iconPrefix + "0.png") ||
                !w.dataFileExists(c.iconPrefix + "1.png"))
                return false;
        // Three handlers each fetch one descriptor and two icons, which makes 9 requests.
        return w.server().totalRequests() == 3 * 3;
    }));
    // Leaves time for a surplus request or log line to turn up before the counts are checked.
    w.world().frames(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(w.dataFile(c.descriptorFile), text);
        EXPECT_TRUE(w.dataFileExists(c.iconPrefix + "0.png"));
        EXPECT_TRUE(w.dataFileExists(c.iconPrefix + "1.png"));
        EXPECT_EQ(w.linesWith(c.logPrefix + "First time file load"), 1);
    }
    // The menu again: every class has checked once this run, so the caches serve.
    w.world().loadScene("Menu", objects);
    // Nothing is expected to happen here, so there is no condition to wait for; a fixed 30 frames
    // give an unwanted download time to start. The counts must stay at 3 and 9.
    w.world().frames(30);
    EXPECT_EQ(w.server().requests("/descriptor.json"), 3);
    EXPECT_EQ(w.server().totalRequests(), 9);

    // A new run checks again (and finds nothing new).
    skyshift::resetPromoRunState();
    w.world().loadScene("Menu", objects);
    // The served version is still 4, the same as in the caches, so each handler reports it once.
    ASSERT_TRUE(w.until([&] { return w.linesWith("Downloaded version is not new.") == 3; }));
    // The three earlier requests and three new ones make 6.
    EXPECT_EQ(w.server().requests("/descriptor.json"), 6);
}
