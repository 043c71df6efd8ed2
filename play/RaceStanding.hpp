#pragma once

#include <optional>

namespace eng { class Engine; }

// What the reward screen asks of a race: the player's place. The missions offer it as an
// engine service, so level play does not depend on them.
class RaceStanding {
public:
    virtual ~RaceStanding() = default;
    // The player's place (1 for the winner) in the running level's race; none outside a race.
    virtual std::optional<int> playerPlace(const eng::Engine& engine) const = 0;
};
