#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "missions/Checkpoint.hpp"

namespace eng { class TypeRegistry; }

// A chain of checkpoints passed in order. Only the current one is active and the vehicle's
// pointer arrow points at it; after the last the arrow moves on to the final point, or the
// level completes.
class CheckpointController : public eng::Component {
public:
    static constexpr float kCompleteDelaySeconds = 2.f; // game time

    std::vector<eng::ComponentRef<Checkpoint>> CheckpointsList;
    eng::ComponentRef<eng::LookAt> Arrow;         // taken from the player's vehicle at start
    eng::ComponentRef<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;
    eng::ObjectRef FinalPoint;                     // optional

    void SetCurrentCheckpoint(Checkpoint& checkpoint);
    void CheckpointActivated();
    void OffBikeObject();

    void start() override;
    static void reflect(eng::TypeRegistry& types);

private:
    void leaveCurrent();
    void finish();
    Checkpoint::Subscription subscription_ = 0;
};
