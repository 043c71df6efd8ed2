// The test network's ads as the player sees them in the window: the banner under the menu, a
// toast, a rewarded video with its countdown and close button, and an interstitial over the
// level-complete screen that takes every press until it is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;
using test::Picture;

namespace {

#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

const std::vector<std::string> kSeed = {"--seed", "7", "--set", "Quality=1"};

using test::difference;
bool near(glm::ivec3 c, glm::ivec3 want, int tolerance = 40) { return difference(c, want) < tolerance; }

const glm::ivec3 kCard{18, 24, 38};
const glm::ivec3 kCloseWhite{237, 237, 238}; // a white disc, slightly see-through
const glm::ivec3 kProgress{251, 188, 4};
const glm::ivec3 kBannerFill{250, 250, 247};
const glm::ivec3 kToast{48, 48, 52};

// Share of a coarse grid of the picture in the card's colour.
double cardShare(const Picture& p) {
    int card = 0, total = 0;
    for (int y = 4; y < p.height; y += 12)
        for (int x = 4; x < p.width; x += 12, ++total) card += near(p.at(x, y), kCard, 12);
    return static_cast<double>(card) / total;
}

// The close button is a white disc in the top right corner (1196..1260 x 20..84 on 1280x720).
bool closeButtonShown(const Picture& p) { return near(p.at(1208, 52), kCloseWhite) && near(p.at(1228, 36), kCloseWhite); }

// How far the video's progress bar along the bottom edge has come, in pixels.
int progressWidth(const Picture& p) {
    int x = 0;
    while (x < p.width && near(p.at(x, 716), kProgress)) ++x;
    return x;
}

Picture pictureIn(const test::WindowedRun& run, const char* file) {
    auto p = Picture::read(run.work() / file);
    if (!p) ADD_FAILURE() << "no screenshot " << file;
    return p.value_or(Picture{});
}

int logged(const json& dump, const std::string& text) {
    int n = 0;
    for (const auto& line : dump["log"]) n += line["message"].get<std::string>().find(text) != std::string::npos;
    return n;
}

} // namespace

TEST(AdScreensTest, MenuShowsTheBannerAtTheBottomAndTheToastAboveIt) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("menu_banner.txt");
    run.startIn("MenuScene");
    const auto result = run.run(1.5, kSeed);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(run.final()["ads"]["banners"].size(), 1u);
    ASSERT_TRUE(run.final()["ads"]["banners"][0]["visible"].get<bool>());

    // A standard banner, 320 x 50 at a scale of 1, centred on the bottom edge.
    int left = 640, right = 640;
    while (left > 0 && near(p.at(left - 1, 712), kBannerFill)) --left;
    while (right < p.width - 1 && near(p.at(right + 1, 712), kBannerFill)) ++right;
    EXPECT_NEAR(right - left + 1, 316, 6) << "from " << left << " to " << right;
    EXPECT_NEAR((left + right) / 2, 640, 4);
    EXPECT_FALSE(near(p.at(640, 660), kBannerFill)) << "50 high, no more";

    ASSERT_EQ(run.final()["toasts"].size(), 1u);
    EXPECT_TRUE(run.final()["toasts"][0]["visible"].get<bool>());
    for (int x : {500, 640, 780}) EXPECT_TRUE(near(p.at(x, 606), kToast)) << "toast box at " << x;
    EXPECT_FALSE(near(p.at(640, 640), kToast)) << "the toast stays above the banner";
}

TEST(AdScreensTest, RewardedVideoCountsDownThenOffersItsCloseButton) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("menu_rewarded_video.txt");
    run.startIn("MenuScene");
    const auto result = run.run(8.0, kSeed);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Picture playing = pictureIn(run, "playing.png"), ended = pictureIn(run, "ended.png");
    ASSERT_EQ(playing.width, 1280);
    ASSERT_EQ(ended.width, 1280);
    EXPECT_GT(cardShare(playing), 0.8) << "the video covers the menu";
    EXPECT_FALSE(closeButtonShown(playing)) << "no close button while it plays";
    // 1.5 s of 5 played: about 30 % of the width.
    EXPECT_NEAR(progressWidth(playing), 384, 40);

    EXPECT_GT(cardShare(ended), 0.8);
    EXPECT_TRUE(closeButtonShown(ended));
    EXPECT_EQ(progressWidth(ended), 1280);

    // Closed with the close input: the menu is back, paid once.
    const Picture& after = run.picture();
    EXPECT_LT(cardShare(after), 0.2);
    EXPECT_FALSE(closeButtonShown(after));
    EXPECT_EQ(progressWidth(after), 0);
    EXPECT_TRUE(run.final()["ads"]["overlay"].is_null());
    EXPECT_EQ(run.final()["prefs"]["COINSEARNED"], 50);
}

TEST(AdScreensTest, InterstitialCoversTheLevelCompleteScreenAndTakesItsPresses) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("level_complete_interstitial.txt");
    const auto result = run.run(3.0, {"--seed", "7", "--set", "Quality=0", "--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Picture shown = pictureIn(run, "interstitial.png");
    ASSERT_EQ(shown.width, 1280);
    EXPECT_GT(cardShare(shown), 0.8);
    EXPECT_TRUE(closeButtonShown(shown)) << "an interstitial can be closed at once";
    EXPECT_EQ(progressWidth(shown), 0) << "no video progress";

    const json& last = run.final();
    EXPECT_EQ(last["scene"], "For AI Testing") << "the press on Home under the ad did not reach the game";
    EXPECT_EQ(logged(last, "ignored: a full-screen ad covers the screen"), 1);
    EXPECT_TRUE(test::isActive(last, "/Screens/LevelComplete"));
    EXPECT_TRUE(last["ads"]["overlay"].is_null());
    EXPECT_LT(cardShare(run.picture()), 0.2) << "closed: the level-complete screen shows";
}
