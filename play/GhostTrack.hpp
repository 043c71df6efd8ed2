#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

// The track of a player's vehicle through one completed ride of a career level, for a ghost to
// ride again: the vehicle's placement, flight state and wing opening, sampled on the rider's
// clock. Kept as a small binary file ("ghosts/level3.skyghost" under the data folder).
struct GhostSample {
    float seconds = 0.f; // the rider's clock
    eng::Vec3 position{0.f};
    eng::Quat rotation{1.f, 0.f, 0.f, 0.f};
    bool flying = false;      // the rider flies
    bool wingsShown = false;  // the wings are out (they stay a moment after landing, folding)
    float wingOpening = 0.f;  // 0 folded .. 1 the flap's widest
};

struct GhostTrack {
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr float kSampleSeconds = 1.f / 30.f;
    static constexpr std::size_t kMostSamples = 30 * 60 * 60; // an hour of riding
    int level = 0;   // the career level, 1 and up
    int vehicle = 0; // the vehicle index ridden
    std::string contentHash;  // the content it was ridden on (hashContent)
    float finishSeconds = 0.f; // the ride's time as the records keep it
    std::vector<GhostSample> samples; // in clock order

    // The placement at `seconds` on the clock, between the two samples around it.
    GhostSample at(float seconds) const;
};

class GhostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string formatGhost(const GhostTrack& track);
// Throws GhostError with one line naming `name` and what is wrong with it.
GhostTrack parseGhost(std::string_view bytes, const std::string& name);
GhostTrack readGhost(const std::filesystem::path& file);

// "ghosts/level<N>.skyghost" under `dataDir`, or the autopilot's "ghosts/level<N>-autopilot.skyghost".
std::filesystem::path ghostFile(const std::filesystem::path& dataDir, int level, bool autopilot = false);
