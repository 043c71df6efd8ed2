/*
 * Forwards an integer chosen by the scene to the animator beside it, which is looked up again on
 * each call.
 */
#include "ambient/PlayerAnimationController.hpp"

#include "engine/looks/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void PlayerAnimationController::PlayAnimation(int animValue) {
    auto* animator = gameObject().getComponent<eng::Animator>();
    // Without an animator the call reports the missing component and changes nothing.
    if (!animator) return reportMissing("Animator");
    animator->setInteger("param", animValue);
}

void PlayerAnimationController::reflect(eng::TypeRegistry& types) {
    types.add<PlayerAnimationController>("PlayerAnimationController")
        .op("PlayAnimation", &PlayerAnimationController::PlayAnimation);
}
