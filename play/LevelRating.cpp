/*
 * Plain arithmetic without shared state for rating a ride and stepping its reward display;
 * limitFor supplies the limit that stars compares against.
 */
#include "play/LevelRating.hpp"

#include <algorithm>

namespace rating {

int stars(float seconds, float limit) {
    if (seconds < limit) return 3;
    if (seconds < kTwoStarFactor * limit) return 2;
    return 1;
}

int starsForPlace(int stars, int place) {
    if (place <= 1) return stars;
    if (place == 2) return std::min(stars, 2);
    return std::min(stars, 1);
}

float limitFor(std::optional<int> checkpoints, std::optional<float> timeLimit) {
    if (checkpoints) return kSecondsPerCheckpoint * static_cast<float>(*checkpoints);
    if (timeLimit) return kShareOfTimeLimit * *timeLimit;
    return kFallbackLimitSeconds;
}

// 50 in 20 steps shows 2, 4 up to 40, then 50: 21 entries. Without positive steps the list holds
// just the amount, so it is never empty.
std::vector<int> countUp(int amount, int steps) {
    std::vector<int> shown;
    const int step = steps > 0 ? amount / steps : 0;
    int total = 0;
    for (int i = 0; i < steps; ++i) shown.push_back(total += step);
    shown.push_back(total + (amount - steps * step));
    return shown;
}

} // namespace rating
