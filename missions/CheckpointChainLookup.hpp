#pragma once

#include "play/CheckpointChain.hpp"

// Answers the reward screen from the scene's checkpoint controllers.
class CheckpointChainLookup : public CheckpointChain {
public:
    std::optional<int> activeChainLength(const eng::Engine& engine) const override;
};
