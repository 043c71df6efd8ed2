/*
 * Publishes one operation without arguments that turns on the object referenced by `Effect`;
 * nothing here turns it off again.
 */
#include "ambient/EnableEffect.hpp"

#include "engine/scene/type_registry.hpp"

void EnableEffect::EnableFinsihEffect() {
    show(Effect, "Effect", true);
}

void EnableEffect::reflect(eng::TypeRegistry& types) {
    types.add<EnableEffect>("EnableEffect")
        .field("Effect", &EnableEffect::Effect)
        .op("EnableFinsihEffect", &EnableEffect::EnableFinsihEffect);
}
