/*
 * Keeps enabled skyboxes in the RenderWorld's list of skies, from which activeSky takes the last
 * one.
 */
#include "engine/looks/sky_material.hpp"

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void Skybox::onEnable() { entry_.join(RenderWorld::of(engine()).skies, this); }
void Skybox::onDisable() { entry_.leave(); }

void Skybox::reflect(TypeRegistry& types) {
    types.add<Skybox>("Skybox").field("material", &Skybox::material);
}

} // namespace eng
