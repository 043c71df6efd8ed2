#pragma once

#include <optional>
#include <vector>

// The star rating of a completed level and the steps of the reward's count-up.
namespace rating {

inline constexpr float kSecondsPerCheckpoint = 15.f;
inline constexpr float kTwoStarFactor = 1.4f;
// Without a checkpoint chain the limit is this share of the level's countdown time.
inline constexpr float kShareOfTimeLimit = 0.5f;
// Without a chain and without a countdown.
inline constexpr float kFallbackLimitSeconds = 60.f;

// 3 below `limit` seconds, 2 below 1.4 x limit, else 1.
int stars(float seconds, float limit);

// The stars a race's `place` allows at most: the winner keeps `stars`, second place has at most
// 2, third or later 1.
int starsForPlace(int stars, int place);

// The limit for a level with `checkpoints` in its chain or, without one, with the countdown
// time `timeLimit` in seconds.
float limitFor(std::optional<int> checkpoints, std::optional<float> timeLimit);

// The amounts a count-up of `amount` shows in `steps` steps: each step adds amount / steps
// (truncated), and the last display adds the rest, so it always ends on `amount`.
std::vector<int> countUp(int amount, int steps);

} // namespace rating
