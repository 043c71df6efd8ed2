#pragma once

#include <optional>
#include <string>

// A career level's records: the best completed time, the most stars and the most coins picked
// up on the course, kept in the store by PrefsManager.
namespace records {

struct Ride {
    float seconds = 0.f; // the rider's clock, as the stars rate it
    int stars = 0;
    int coins = 0;       // picked up on the course
};

// What a completed ride did to the level's records.
struct Outcome {
    std::optional<float> previousTime; // the best time before this ride
    float seconds = 0.f;               // this ride's time
    bool newBestTime = false;          // faster than every earlier ride, or the first
    bool moreStars = false;
    bool moreCoins = false;
};

// Compares the ride with the stored records of `level` and stores what it beat.
Outcome keep(int level, const Ride& ride);

// The complete screen's line: "New best 0:41.2, 1.3 s faster", "New best 0:41.2" for a first
// record, or "Best 0:40.0, this ride 1.2 s behind".
std::string completeLine(const Outcome& outcome);

// A time as minutes, seconds and tenths: 41.25 s is "0:41.2", 75 s is "1:15.0".
std::string clockText(float seconds);

// Three stars marked as earned or not, e.g. "★★☆".
std::string starsText(int stars);

} // namespace records
