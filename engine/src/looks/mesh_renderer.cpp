/*
 * Enters a mesh in one of the RenderWorld's two mesh lists while it is enabled, and registers its
 * settings.
 */
#include "engine/looks/mesh_renderer.hpp"

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void MeshRenderer::onEnable() {
    RenderWorld& world = RenderWorld::of(engine());
    // isStatic is read only here, so a later change moves the mesh to the other list only after it
    // is disabled and enabled again.
    entry_.join(isStatic ? world.staticMeshes : world.meshes, this);
}
void MeshRenderer::onDisable() { entry_.leave(); }

void MeshRenderer::reflect(TypeRegistry& types) {
    types.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("isStatic", &MeshRenderer::isStatic)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

} // namespace eng
