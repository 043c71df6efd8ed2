#pragma once

#include "play/RaceStanding.hpp"

// Answers the reward screen from the race's rank manager.
class RaceStandingLookup : public RaceStanding {
public:
    std::optional<int> playerPlace(const eng::Engine& engine) const override;
};
