// A rewarded video watched from the menu on the real binary, with the local ad network's defaults.
#include <gtest/gtest.h>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::isActive;

namespace {

std::vector<std::string> toastTexts(const json& dump) {
    std::vector<std::string> texts;
    for (const auto& t : dump["toasts"]) texts.push_back(t["text"]);
    return texts;
}

// Counts entries whose message equals `line` exactly; a longer message that merely contains it
// does not count.
int count(const json& dump, const std::string& line) {
    int n = 0;
    for (const auto& l : dump["log"]) n += l["message"] == line;
    return n;
}

} // namespace

TEST(RewardedVideoTest, TheMenuButtonPlaysTheVideoToItsEndAndPaysFiftyOnce) {
    test::ScriptedRun run("menu_watch_video.txt");
    run.fromSplash();
    // The three looks surround the end of the video. At 6.0 s about 3 s are left, so it ends near
    // 9.0 s: 9.4 s falls after the end but before the overlay is closed.
    run.snapshotAt(3.9);
    run.snapshotAt(6.0);
    run.snapshotAt(9.4);
    const auto result = run.run(10.5, {"--set", "COINSEARNED=100"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& menu = run.at(3.9);
    ASSERT_EQ(menu["scene"], "MenuScene");
    EXPECT_EQ(toastTexts(menu), std::vector<std::string>{"Video ad not available at this time"}) << "clicked while loading";
    ASSERT_EQ(menu["ads"]["banners"].size(), 1u);
    EXPECT_TRUE(menu["ads"]["banners"][0]["visible"].get<bool>()) << "the banner shows on the menu";
    EXPECT_EQ(menu["ads"]["banners"][0]["position"], "bottom");
    EXPECT_TRUE(menu["ads"]["overlay"].is_null());

    const json& playing = run.at(6.0);
    ASSERT_FALSE(playing["ads"]["overlay"].is_null());
    EXPECT_EQ(playing["ads"]["overlay"]["caption"], "Test rewarded video");
    EXPECT_NEAR(playing["ads"]["overlay"]["secondsLeft"].get<double>(), 3.0, 0.1);
    EXPECT_FALSE(playing["ads"]["overlay"]["closable"].get<bool>());
    // The balance is still the starting 100 while the video plays, so starting it pays nothing.
    EXPECT_EQ(playing["prefs"]["COINSEARNED"], 100);

    const json& ended = run.at(9.4);
    EXPECT_TRUE(ended["ads"]["overlay"]["closable"].get<bool>()) << "the close button after the video";
    // The 50 coins are in the stored balance, 100 + 50 = 150, while the overlay is still open;
    // payment does not wait for the close button.
    EXPECT_EQ(ended["prefs"]["COINSEARNED"], 150);

    const json& after = run.final();
    EXPECT_TRUE(after["ads"]["overlay"].is_null()) << "closed";
    // Closing the overlay must not pay a second time, which would show as 200 here.
    EXPECT_EQ(after["prefs"]["COINSEARNED"], 150);
    EXPECT_EQ(after["texts"]["/MenuCanvas/Coins/Value"], "150");
    EXPECT_TRUE(isActive(after, "/MenuCanvas/Rewarded"));
    EXPECT_EQ(after["texts"]["/MenuCanvas/Rewarded/Text"], "You are rewarded 50 Coins.");
    EXPECT_EQ(count(after, "Reward Received"), 1);
    EXPECT_EQ(count(after, "CoinsRewarded"), 1);
    // The list still holds the toast from the early click, so the full comparison proves that one
    // toast was added since, and in which order.
    EXPECT_EQ(toastTexts(after), (std::vector<std::string>{"Video ad not available at this time", "Reward hase added"}));
    EXPECT_EQ(count(after, "HandleAdLoaded event received."), 1);
}
