#pragma once

#include <optional>

namespace eng { class Engine; }

// What the reward screen asks of the level's checkpoint chain; the missions offer it as an
// engine service, so level play does not depend on them.
class CheckpointChain {
public:
    virtual ~CheckpointChain() = default;
    // The number of checkpoints of the first active checkpoint controller; none without one.
    virtual std::optional<int> activeChainLength(const eng::Engine& engine) const = 0;
};
