#include "play/TriggerObject.hpp"

#include "engine/type_registry.hpp"

void TriggerObject::reflect(eng::TypeRegistry& types) {
    types.add<TriggerObject>("TriggerObject")
        .field("coinEffect", &TriggerObject::coinEffect)
        .field("blueNos", &TriggerObject::blueNos)
        .field("flyCoinEffect", &TriggerObject::flyCoinEffect)
        .field("lapobject", &TriggerObject::lapobject)
        .field("IsOnce", &TriggerObject::IsOnce)
        .field("arrow", &TriggerObject::arrow)
        .field("wings", &TriggerObject::wings)
        .field("PlayerBody", &TriggerObject::PlayerBody)
        .field("shadow", &TriggerObject::shadow)
        .field("flyNitroEffect", &TriggerObject::flyNitroEffect);
}
