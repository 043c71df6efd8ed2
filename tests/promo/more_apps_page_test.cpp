// The list page: built-in entries first, then one row per promoted app with its icon.
#include "promo/MoreAppsHandler.hpp"

#include "engine/ui/built_in_entries.hpp"
#include "engine/ui/list_view.hpp"
#include "engine/ui/ui.hpp"
#include "promo_world.hpp"

#include <gtest/gtest.h>

using test::LoopbackServer;
using test::PromoWorld;
using test::ServedApp;

namespace {

struct Row {
    std::string name;
    std::string picture; // a content file's path, or the first pixel of a decoded icon as "#r,g,b"
};

// Alpha is left out: {200, 0, 0, 255} becomes "#200,0,0".
std::string colourOf(test::Rgba c) { return "#" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]); }

// Reads the list as a player would see it, in row order. The row template must hold a Text and an
// Image, because both are used without a null check.
std::vector<Row> rowsOf(PromoWorld& w) {
    auto& list = w.world().component<eng::ListView>("/MoreApps");
    std::vector<Row> rows;
    for (int i = 0; i < list.count(); ++i) {
        eng::GameObject* row = list.row(i);
        Row r{row->getComponentInChildren<eng::Text>(true)->text, "none"};
        const auto& sprite = row->getComponentInChildren<eng::Image>(true)->sprite;
        // A sprite with a decoded texture is told by colour, one without by its path, and a row
        // without a sprite keeps "none".
        if (sprite && sprite->texture) {
            // The first pixel is enough, since the served icons are filled with a single colour.
            const auto& p = sprite->texture->pixels;
            r.picture = colourOf({p[0], p[1], p[2], p[3]});
        } else if (sprite) {
            r.picture = sprite->path;
        }
        rows.push_back(r);
    }
    return rows;
}

bool operator==(const Row& a, const Row& b) { return a.name == b.name && a.picture == b.picture; }
// Lets a failed comparison print names and pictures instead of raw bytes.
void PrintTo(const Row& r, std::ostream* out) { *out << r.name << " " << r.picture; }

// The second entry carries this game's own id, so the tests can see that it is left out of the
// rows.
const nlohmann::json kBuiltIn = nlohmann::json::array({
    {{"sprite", "pictures/builtin.png"}, {"name", "Built-in Racer"}, {"id", "com.orvane.builtin"}},
    {{"sprite", "pictures/builtin.png"}, {"name", "This Game"}, {"id", PromoWorld::kOwnId}},
});
const test::Rgba kIconRed{200, 0, 0, 255}, kIconBlue{0, 0, 200, 255};

} // namespace

TEST(MoreAppsPage, BuiltInEntriesShowUntilTheDownloadedAppsReplaceThem) {
    PromoWorld w;
    // Two of the four apps should become rows: one icon is answered with NotFound, and one app is
    // this game.
    w.serve("1",
            {{"Bike Hill", "com.orvane.hill", kIconRed},
             {"Broken Icon", "com.orvane.broken", kIconRed, LoopbackServer::Answer::NotFound},
             {"Skyshift", PromoWorld::kOwnId, kIconRed},
             {"Water Jet", "com.orvane.jet", kIconBlue}},
            "1");
    w.loadListPage(kBuiltIn);
    auto& moreButton = w.world().object("/MoreApps/MoreButton");
    // Before anything is downloaded: the built-in entries except this game.
    EXPECT_EQ(rowsOf(w), (std::vector<Row>{{"Built-in Racer", "pictures/builtin.png"}}));
    EXPECT_TRUE(moreButton.activeSelf());

    auto& list = w.world().component<eng::ListView>("/MoreApps");
    // The built-in list shows one row, so a count of 2 marks the exchange. The failure line is
    // awaited too, so that the broken icon has been dealt with.
    ASSERT_TRUE(w.until([&] { return w.linesWith("MoreAppsPage: Failded to load image") == 1 && list.count() == 2; }));
    // Further frames give a late or repeated change the chance to show before the rows are
    // compared.
    w.world().frames(10);
    EXPECT_EQ(rowsOf(w), (std::vector<Row>{{"Bike Hill", colourOf(kIconRed)}, {"Water Jet", colourOf(kIconBlue)}}));
    EXPECT_TRUE(moreButton.activeSelf());
    EXPECT_EQ(w.world().object("/MoreApps").getComponent<eng::BuiltInEntries>(), nullptr); // removed after use
    EXPECT_EQ(w.world().object("/MoreApps").childCount(), 3u); // the button and two rows: old rows are gone

    // Rows count from 0, so row 1 is Water Jet and its id must end the opened address.
    ASSERT_TRUE(list.row(1)->getComponentInChildren<eng::Button>(true)->click());
    EXPECT_EQ(w.engine().application().openedURLs(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orvane.jet"});
}

TEST(MoreAppsPage, WhenEveryIconFailsTheBuiltInEntriesStay) {
    PromoWorld w;
    // The two icons fail in different ways, one by a refusal and one by a body that breaks off.
    // Both must count as failures, leaving nothing to replace the built-in row with.
    w.serve("1",
            {{"A", "com.a", kIconRed, LoopbackServer::Answer::NotFound}, {"B", "com.b", kIconRed, LoopbackServer::Answer::DropMidBody}},
            "1");
    w.loadListPage(kBuiltIn);
    ASSERT_TRUE(w.until([&] { return w.linesWith("MoreAppsPage: Failded to load image") == 2; }));
    w.world().frames(10);
    EXPECT_EQ(w.linesWith("MoreAppsPage: WWW error: "), 2);
    EXPECT_EQ(rowsOf(w), (std::vector<Row>{{"Built-in Racer", "pictures/builtin.png"}}));
    EXPECT_TRUE(w.world().object("/MoreApps/MoreButton").activeSelf());
}

TEST(MoreAppsPage, TheButtonHidesWhileTheListIsEmpty) {
    PromoWorld w;
    // The single app is this game, so even a successful download leaves the list empty.
    w.serve("1", {{"Skyshift", PromoWorld::kOwnId, kIconRed}}, "1"); // only this game: no entry
    w.loadListPage();
    auto& moreButton = w.world().object("/MoreApps/MoreButton");
    EXPECT_FALSE(moreButton.activeSelf()); // no built-in entries
    // The saved icon shows that the download went through, so the empty list comes from leaving
    // out the own id and not from looking too early.
    ASSERT_TRUE(w.until([&] { return w.dataFileExists("MoreAppIcon_0.png"); }));
    w.world().frames(10);
    EXPECT_TRUE(rowsOf(w).empty());
    EXPECT_FALSE(moreButton.activeSelf());
}
