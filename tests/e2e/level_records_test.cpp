// A completed level against its records: what the complete screen says, what is stored, and what
// the level selection shows at the next launch.
#include <gtest/gtest.h>

#include <regex>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::prefOf;

namespace {

// Finishes level 1 at once through an input script, once for each row of a table of earlier
// records, then checks the complete screen's line and the stored prefs in the final dump. The row
// without records adds a second launch on the same ScriptedRun, so the level selection has to show
// what the first launch left behind.
const std::string kRecordText = "/Screens/LevelComplete/Record";
const std::string kLevel1 = "/LevelCanvas/Levels/Level1";

} // namespace

TEST(LevelRecordsTest, TheCompleteScreenTellsANewBestOrTheGapAndTheRecordsOnlyImprove) {
    const struct {
        const char* name;
        std::vector<std::string> stored; // --set options of the records before the ride
        const char* line;                // the complete screen's line, as a pattern
        bool newBestTime;
    } cases[] = {
        {"first completion", {}, "New best 0:0[0-9]\\.[0-9]", true},
        {"beats a slow best", {"BestTime1=100", "BestStars1=1", "BestCoins1=500"},
         "New best 0:0[0-9]\\.[0-9], 9[0-9]\\.[0-9] s faster", true},
        {"behind a faster best", {"BestTime1=0.1", "BestStars1=3"}, "Best 0:00\\.1, this ride [0-9]\\.[0-9] s behind", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedRun run("complete_level_at_once.txt");
        std::vector<std::string> options = {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=0"};
        // Every record needs its own --set in front of it: the row with three records adds six
        // arguments to the six fixed ones.
        for (const auto& set : c.stored) options.insert(options.end(), {"--set", set});
        const auto result = run.run(2.5, options);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const json& done = run.final();
        const std::string line = done["texts"][kRecordText];
        // regex_match has to cover the whole line, so the first completion fails if a "s faster"
        // tail follows the time.
        EXPECT_TRUE(std::regex_match(line, std::regex(c.line))) << line;
        const double best = prefOf(done, "BestTime1").get<double>();
        if (c.newBestTime) {
            // The exact time is left open. Below 10 s fits the pattern 0:0x.x and, against the
            // stored 100, a gain of 90 to 99.9 s.
            EXPECT_LT(best, 10.0);
        } else {
            // The comparison is made in float precision, so a 0.1 that passed through a float on
            // its way to the prefs still counts as unchanged.
            EXPECT_FLOAT_EQ(best, 0.1);
        }
        EXPECT_EQ(prefOf(done, "BestStars1"), 3) << "an instant ride earns three stars";
        // Of the three rows just the slow best gets here: the first stores nothing and the last
        // sets no coin record. COINSEARNED starts at 0, so the ride stays under 500 coins.
        if (!c.stored.empty() && c.newBestTime) {
            EXPECT_EQ(prefOf(done, "BestCoins1"), 500) << "fewer coins keep the record";
        }

        if (c.stored.empty()) {
            // The records outlive the game: the next launch's level selection shows them.
            run.nextLaunch("menu_level_cards.txt");
            run.fromSplash();
            const auto menu = run.run(4.0, {});
            ASSERT_EQ(menu.exitCode, 0) << menu.err;
            const json& levels = run.final();
            EXPECT_EQ(levels["texts"][kLevel1 + "/Stars"], "\u2605\u2605\u2605");
            const std::string shown = levels["texts"][kLevel1 + "/Best"];
            EXPECT_TRUE(std::regex_match(shown, std::regex("best 0:0[0-9]\\.[0-9]"))) << shown;
            EXPECT_EQ(levels["texts"][kLevel1 + "/Kind"], "checkpoints");
            EXPECT_EQ(levels["texts"]["/LevelCanvas/Levels/Level2/Stars"], "☆☆☆") << "unlocked, not ridden yet";
            EXPECT_EQ(levels["texts"]["/LevelCanvas/Levels/Level3/Stars"], "") << "still locked";
        }
    }
}
