/*
 * Keeps the best time, stars and coins of each level in the preferences and words the result for
 * the player. keep compares a ride with the stored bests, writes back what it beats and returns an
 * Outcome, which completeLine turns into a sentence. Both compare times in rounded tenths, so a
 * time called faster also reads as smaller.
 */
#include "core/LevelRecords.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/PrefsManager.hpp"

namespace records {

namespace {
// Tenths of a second, the precision the player is shown: a ride is only "faster" when that
// shows, and gains and gaps are told the same way.
long tenths(float seconds) { return std::lround(static_cast<double>(seconds) * 10.0); }

// Needs a value of zero or more, since a negative one would put a sign on both parts; 7 gives
// "0.7".
std::string tenthsText(long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld.%ld", value / 10, value % 10);
    return buffer;
}
} // namespace

Outcome keep(int level, const Ride& ride) {
    Outcome outcome;
    // Read before SetBestTime replaces it, so the outcome can still tell the gap.
    outcome.previousTime = PrefsManager::GetBestTime(level);
    outcome.seconds = ride.seconds;
    outcome.newBestTime = !outcome.previousTime || tenths(ride.seconds) < tenths(*outcome.previousTime);
    // A gain too small to show is stored without being announced: 62.31 after 62.34 are both 623
    // tenths.
    if (outcome.newBestTime || (outcome.previousTime && ride.seconds < *outcome.previousTime))
        PrefsManager::SetBestTime(level, ride.seconds);
    if (ride.stars > PrefsManager::GetBestStars(level)) {
        PrefsManager::SetBestStars(level, ride.stars);
        outcome.moreStars = true;
    }
    if (ride.coins > PrefsManager::GetBestCoins(level)) {
        PrefsManager::SetBestCoins(level, ride.coins);
        outcome.moreCoins = true;
    }
    return outcome;
}

std::string completeLine(const Outcome& outcome) {
    if (!outcome.previousTime) return "New best " + clockText(outcome.seconds);
    // Negative exactly when keep found a faster time: 61.2 after 62.5 gives -13, told as "1.3 s
    // faster".
    const long gap = tenths(outcome.seconds) - tenths(*outcome.previousTime);
    if (outcome.newBestTime) return "New best " + clockText(outcome.seconds) + ", " + tenthsText(-gap) + " s faster";
    if (gap == 0) return "Best " + clockText(*outcome.previousTime) + ", this ride equals it";
    return "Best " + clockText(*outcome.previousTime) + ", this ride " + tenthsText(gap) + " s behind";
}

// Rounds before splitting, so carries come out right: 59.96 becomes 600 tenths and "1:00.0".
// Negative times show as zero.
std::string clockText(float seconds) {
    const long total = std::max(0L, tenths(seconds));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld.%ld", total / 600, total / 10 % 60, total % 10);
    return buffer;
}

std::string starsText(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
    return text;
}

} // namespace records
