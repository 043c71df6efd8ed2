// Two games on one data folder: the first claims it, the second reads the stored progress,
// saves nothing and says so.
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/analytics/analytics.hpp"

namespace {

// Engines made with the same two folders compete for one claim, which is what the test relies on.
eng::EngineConfig onFolder(const test::TempDir& content, const test::TempDir& data) {
    eng::EngineConfig config = test::quietConfig(content.path());
    config.dataDir = data.path();
    return config;
}

TEST(DataFolderLockTest, SecondGameOnTheFolderReadsTheProgressButSavesNothingAndSaysSo) {
    const test::TempDir content, data;
    data.write("analytics.json", R"({"endpoint": "http://127.0.0.1:9/events"})");
    auto first = std::make_unique<eng::Engine>(onFolder(content, data));
    ASSERT_TRUE(first->ownsDataFolder());
    first->prefs().setInt("COINSEARNED", 80);
    // After this step the 80 must be stored, since the second game reads it while the first is
    // still running.
    first->step(1.0 / 60);
    {
        eng::Engine second(onFolder(content, data));
        EXPECT_FALSE(second.ownsDataFolder());
        EXPECT_FALSE(second.prefs().isPersistent());
        EXPECT_EQ(second.prefs().getInt("COINSEARNED", 0), 80) << "the stored progress is shown";
        EXPECT_TRUE(second.log().contains("will not be saved")) << "never silently";
        EXPECT_TRUE(second.log().contains(data.path().string()));
        // This value may live in the second game's memory but must not reach the folder, neither
        // in the step below nor when the second game is destroyed at the end of the block.
        second.prefs().setInt("COINSEARNED", 1000);
        second.step(1.0 / 60);

        auto& analytics = eng::Analytics::of(second);
        analytics.initialize();
        EXPECT_FALSE(analytics.delivering()) << "the first game delivers the shared outbox";

        first->prefs().setInt("COINSEARNED", 90);
        first->step(1.0 / 60);
    }
    // The first game has to be gone before the next one starts, or the folder would still be
    // claimed.
    first.reset();

    eng::Engine next(onFolder(content, data));
    EXPECT_TRUE(next.ownsDataFolder()) << "the claim ends with the game that held it";
    EXPECT_TRUE(next.prefs().isPersistent());
    // 90 is the first game's last value; 1000 here would mean the second game had saved, and 80
    // that the later save was lost.
    EXPECT_EQ(next.prefs().getInt("COINSEARNED", 0), 90);
}

} // namespace
