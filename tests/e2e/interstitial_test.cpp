// The interstitial of the level-complete screen on the real binary: while it is up the game
// stands still and presses do not reach the screen below; closed, the reward is paid as usual.
#include <gtest/gtest.h>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"

using nlohmann::json;
using test::isActive;

namespace {

using test::kCompleteScreen;

int logged(const json& dump, const std::string& text) {
    int n = 0;
    for (const auto& l : dump["log"]) n += l["message"].get<std::string>().find(text) != std::string::npos;
    return n;
}

} // namespace

TEST(InterstitialTest, TheGameStandsStillUnderTheAdAndGoesOnOnceItIsClosed) {
    test::ScriptedRun run("interstitial_pause.txt");
    run.snapshotAt(1.5);
    run.snapshotAt(2.9);
    const auto result = run.run(7.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const json& up = run.at(1.5);
    ASSERT_FALSE(up["ads"]["overlay"].is_null());
    EXPECT_EQ(up["ads"]["overlay"]["caption"], "Test interstitial");
    EXPECT_TRUE(up["ads"]["overlay"]["closable"].get<bool>());
    EXPECT_TRUE(isActive(up, kCompleteScreen));

    const json& later = run.at(2.9);
    EXPECT_EQ(later["gameTime"], up["gameTime"]) << "game time stands under the ad";
    EXPECT_EQ(later["texts"][kCompleteScreen + "/Reward"], up["texts"][kCompleteScreen + "/Reward"]);
    EXPECT_FALSE(isActive(later, kCompleteScreen + "/Stars")) << "the stars wait for the ad";
    EXPECT_EQ(later["prefs"]["COINSEARNED"], 0);
    EXPECT_EQ(later["scene"], "For AI Testing");

    const json& end = run.final();
    EXPECT_EQ(logged(end, ":4: click on " + kCompleteScreen + "/Buttons/Home ignored: a full-screen ad covers the screen"), 1);
    EXPECT_TRUE(end["ads"]["overlay"].is_null());
    EXPECT_EQ(end["scene"], "For AI Testing") << "Home was pressed under the ad";
    EXPECT_TRUE(isActive(end, kCompleteScreen + "/Buttons")) << "the count-up ran on after the close";
    EXPECT_GT(end["prefs"]["COINSEARNED"].get<int>(), 0);
    // About two seconds of the run stood still.
    EXPECT_NEAR(end["gameTime"].get<double>(), 7.0 - 2.0, 0.2);
    EXPECT_EQ(logged(end, "ads: a full-screen ad covers the game: paused"), 1);
}
