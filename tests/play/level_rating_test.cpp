/*
 * Pins down how a time limit is chosen and turned into one to three stars, how the place in a race
 * caps them, and how an amount is split into count-up steps.
 */
#include <gtest/gtest.h>

#include "play/LevelRating.hpp"

TEST(LevelRatingTest, StarsFollowFifteenSecondsPerCheckpointAndOnePointFourTimesThat) {
    struct Case { float seconds; int stars; };
    // 4 checkpoints of 15 s give 60, and 1.4 times that is 84. Both bounds are exclusive: 60 s
    // already drops to two stars and 84 s to one.
    const float limit = rating::limitFor(4, std::nullopt);
    EXPECT_EQ(limit, 60.f);
    for (const Case c : {Case{0.f, 3}, Case{59.f, 3}, Case{59.99f, 3}, Case{60.f, 2}, Case{83.f, 2}, Case{84.f, 1}, Case{500.f, 1}})
        EXPECT_EQ(rating::stars(c.seconds, limit), c.stars) << c.seconds << " s";
}

TEST(LevelRatingTest, WithoutAChainTheLimitIsHalfTheCountdownAndWithoutEitherAMinute) {
    EXPECT_EQ(rating::limitFor(std::nullopt, 200.f), 100.f);
    EXPECT_EQ(rating::limitFor(std::nullopt, std::nullopt), 60.f);
    EXPECT_EQ(rating::limitFor(3, 200.f), 45.f); // a chain wins over the countdown
    // With a limit of 100 two stars last until 140 s.
    EXPECT_EQ(rating::stars(139.f, rating::limitFor(std::nullopt, 200.f)), 2);
}

TEST(LevelRatingTest, CountUpStepsByTheTruncatedShareAndEndsOnTheAmount) {
    std::vector<int> tens;
    // 250 / 20 is cut to 12, so twenty steps reach 240 and the last entry jumps to 250.
    for (int k = 1; k <= 20; ++k) tens.push_back(12 * k);
    tens.push_back(250);
    EXPECT_EQ(rating::countUp(250, 20), tens);
    std::vector<int> zeros(20, 0);
    zeros.push_back(5);
    EXPECT_EQ(rating::countUp(5, 20), zeros);
    EXPECT_EQ(rating::countUp(250, 0), std::vector<int>{250});
    EXPECT_EQ(rating::countUp(0, 3), (std::vector<int>{0, 0, 0, 0}));
}

TEST(LevelRatingTest, ARaceGivesNoMoreStarsThanThePlaceAllows) {
    struct Case { int stars, place, allowed; };
    for (const Case c : {Case{3, 1, 3}, Case{2, 1, 2}, Case{1, 1, 1}, Case{3, 2, 2}, Case{2, 2, 2}, Case{1, 2, 1},
                         Case{3, 3, 1}, Case{2, 4, 1}, Case{1, 4, 1}})
        EXPECT_EQ(rating::starsForPlace(c.stars, c.place), c.allowed) << c.stars << " stars in place " << c.place;
}
