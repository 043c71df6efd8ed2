// A completed ride against the level's records: what is stored and what the complete screen says.
#include "core/LevelRecords.hpp"
#include "core/PrefsManager.hpp"

#include "engine/base/log.hpp"
#include "engine/platform/preference_store.hpp"

#include <gtest/gtest.h>

namespace {

// Gives each test an empty store of its own. PrefsManager holds the store in static state, so it
// is detached again before the fixture destroys it.
class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { PrefsManager::useStore(&store); }
    void TearDown() override { PrefsManager::useStore(nullptr); }
    // Declared before the store, which is constructed from it.
    eng::Log log{eng::Log::Options{.toStderr = false, .file = {}}};
    eng::PreferenceStore store{log};
};

TEST_F(LevelRecordsTest, EachRideKeepsTheBestOfEveryRecordAndSaysHowItCompares) {
    // The rows build on each other in one store: each gives a ride and the bests expected after
    // it, so their order matters. Times are compared as shown, in tenths: 43.0 against 41.2 is 1.8
    // behind.
    const struct {
        records::Ride ride;
        const char* line;
        float bestTime;
        int bestStars;
        int bestCoins;
    } rides[] = {
        {{41.24f, 2, 60}, "New best 0:41.2", 41.24f, 2, 60},
        {{43.0f, 3, 40}, "Best 0:41.2, this ride 1.8 s behind", 41.24f, 3, 60}, // more stars on a slower ride
        {{39.9f, 1, 80}, "New best 0:39.9, 1.3 s faster", 39.9f, 3, 80},
        {{39.93f, 3, 80}, "Best 0:39.9, this ride equals it", 39.9f, 3, 80}, // the same tenth is no new best
        {{65.0f, 1, 0}, "Best 0:39.9, this ride 25.1 s behind", 39.9f, 3, 80},
    };
    for (const auto& r : rides) {
        SCOPED_TRACE(r.line);
        // keep() stores the ride and returns the comparison, so it runs once a row and before the
        // getters.
        EXPECT_EQ(records::completeLine(records::keep(4, r.ride)), r.line);
        EXPECT_EQ(PrefsManager::GetBestTime(4), r.bestTime);
        EXPECT_EQ(PrefsManager::GetBestStars(4), r.bestStars);
        EXPECT_EQ(PrefsManager::GetBestCoins(4), r.bestCoins);
    }
    EXPECT_EQ(PrefsManager::GetBestTime(3), std::nullopt) << "another level's records moved";
}

TEST(LevelRecordTextTest, TimesShowMinutesSecondsAndTenthsAndStarsShowWhatWasEarned) {
    EXPECT_EQ(records::clockText(0.f), "0:00.0");
    // Rounding carries into the next place: 9.96 shows as 10.0, not 9.10 or 9.9.
    EXPECT_EQ(records::clockText(9.96f), "0:10.0");
    EXPECT_EQ(records::clockText(75.f), "1:15.0");
    EXPECT_EQ(records::clockText(600.04f), "10:00.0");
    EXPECT_EQ(records::starsText(0), "\u2606\u2606\u2606");
    EXPECT_EQ(records::starsText(2), "\u2605\u2605\u2606");
    EXPECT_EQ(records::starsText(3), "\u2605\u2605\u2605");
}

} // namespace
