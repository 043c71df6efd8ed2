/*
 * Walks the engine's objects and returns the list size of the first active, enabled checkpoint
 * controller, or no value when there is none.
 */
#include "missions/CheckpointChainLookup.hpp"

#include "engine/engine.hpp"
#include "missions/CheckpointController.hpp"

std::optional<int> CheckpointChainLookup::activeChainLength(const eng::Engine& engine) const {
    std::optional<int> length;
    engine.forEachObject([&](eng::GameObject& object) {
        // The callback has no way to end the walk, so later objects are skipped here.
        if (length) return;
        if (auto* controller = object.getComponent<CheckpointController>(); controller && controller->isActiveAndEnabled())
            length = static_cast<int>(controller->CheckpointsList.size());
    });
    return length;
}
