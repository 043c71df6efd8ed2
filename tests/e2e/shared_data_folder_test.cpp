// Several games started at once on one data folder, as a player with two windows would: a game
// that finds the folder taken saves its coins on top of the others' once it is free, and no
// coin may be lost without the game that lost it saying so.
#include <gtest/gtest.h>

#include <future>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/preference_store.hpp"

TEST(SharedDataFolderTest, ConcurrentGamesNeverLoseACoinSilently) {
    const test::TempDir data;
    const std::string script = std::string(SKYSHIFT_TEST_DATA_DIR) + "/e2e/scripts/coins_and_ring.txt"; // earns 80
    // The career level is stored first: a game that could not save its --set values would
    // end at once instead of playing.
    const auto setUp = test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--frames", "1", "--set",
                                          "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(setUp.exitCode, 0) << setUp.err;
    int saving = 0, refused = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::future<test::ProcessResult>> games;
        for (int game = 0; game < 3; ++game)
            games.push_back(std::async(std::launch::async, [&] {
                // Long enough after the coins for the games to overlap.
                return test::runSkyshift({"--headless", "--data-dir", data.path().string(), "--scene", "For AI Testing",
                                          "--seconds", "150", "--input", script});
            }));
        for (auto& game : games) {
            const test::ProcessResult result = game.get();
            ASSERT_EQ(result.exitCode, 0) << result.err;
            if (result.err.find("could not be saved") != std::string::npos) ++refused;
            else ++saving;
        }
    }
    eng::Log log(eng::Log::Options{.toStderr = false, .file = {}});
    const eng::PreferenceStore store(data.path() / "prefs.sqlite", log);
    EXPECT_EQ(store.getInt("COINSEARNED", 0), 80 * saving) << refused << " of 9 games said they lost their coins";
}
