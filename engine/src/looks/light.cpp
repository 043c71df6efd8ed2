/*
 * Lists a light in the RenderWorld while it is enabled and takes it out on disable, and registers
 * its settings by name with the type registry.
 */
#include "engine/looks/light.hpp"

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void Light::onEnable() { entry_.join(RenderWorld::of(engine()).lights, this); }
void Light::onDisable() { entry_.leave(); }

void Light::reflect(TypeRegistry& types) {
    types.add<Light>("Light")
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

} // namespace eng
