/*
 * Enters the ambient components in the type registry under their names. Most do it through their
 * own reflect(), which keeps the published fields and operations beside the class that owns them.
 * A new component needs its include above and a line in the function below.
 */
#include "ambient/register_ambient.hpp"

#include "ambient/Aniamtion.hpp"
#include "ambient/CollectionCheck.hpp"
#include "ambient/EnableEffect.hpp"
#include "ambient/LevelItems.hpp"
#include "ambient/ObjectMove.hpp"
#include "ambient/PlayerAnimationController.hpp"
#include "ambient/Projectile.hpp"
#include "ambient/Rotate.hpp"
#include "ambient/Rotator.hpp"
#include "ambient/Rotator_it.hpp"
#include "ambient/ScaleAnim.hpp"
#include "ambient/ScaleAnimHand.hpp"
#include "ambient/SetDogSpeed.hpp"
#include "ambient/WaterAnimation.hpp"
#include "ambient/showallcoin.hpp"
#include "engine/scene/type_registry.hpp"

namespace skyshift {

void registerAmbientComponents(eng::TypeRegistry& types) {
    Rotator::reflect(types);
    Rotator_it::reflect(types);
    Rotate::reflect(types);
    ObjectMove::reflect(types);
    WaterAnimation::reflect(types);
    Aniamtion::reflect(types);
    EnableEffect::reflect(types);
    PlayerAnimationController::reflect(types);
    showallcoin::reflect(types);
    CollectionCheck::reflect(types);
    // Entered by name alone: these calls publish no field or operation of the types.
    types.add<LevelItems>("LevelItems");
    types.add<ScaleAnim>("ScaleAnim");
    types.add<ScaleAnimHand>("ScaleAnimHand");
    types.add<SetDogSpeed>("SetDogSpeed");
    types.add<Projectile>("Projectile");
}

} // namespace skyshift
