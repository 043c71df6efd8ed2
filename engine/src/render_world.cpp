/*
 * Keeps lists, one set per engine, of the components that take part in rendering. Each component
 * joins its list when enabled and leaves it when disabled. The set is created as an engine service
 * on first use.
 */
#include "engine/render_world.hpp"

#include <memory>

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/sky_material.hpp"
#include "engine/ui.hpp"

namespace eng {

RenderWorld& RenderWorld::of(Engine& engine) {
    if (auto* world = engine.service<RenderWorld>()) return *world;
    engine.setService(std::make_shared<RenderWorld>());
    return *engine.service<RenderWorld>();
}

Camera* RenderWorld::activeCamera() const { return cameras.items().empty() ? nullptr : cameras.items().back(); }
Skybox* RenderWorld::activeSky() const { return skies.items().empty() ? nullptr : skies.items().back(); }

void MeshRenderer::onEnable() {
    RenderWorld& world = RenderWorld::of(engine());
    // The list is chosen at this moment, so a later change of isStatic takes effect only at the
    // next enable.
    entry_.join(isStatic ? world.staticMeshes : world.meshes, this);
}
void MeshRenderer::onDisable() { entry_.leave(); }
void Light::onEnable() { entry_.join(RenderWorld::of(engine()).lights, this); }
void Light::onDisable() { entry_.leave(); }
void Skybox::onEnable() { entry_.join(RenderWorld::of(engine()).skies, this); }
void Skybox::onDisable() { entry_.leave(); }
void Camera::onEnable() { entry_.join(RenderWorld::of(engine()).cameras, this); }
void Camera::onDisable() { entry_.leave(); }
void Canvas::onEnable() {
    // The tag is looked up only while no object is held; if none is found, the next enable tries
    // again.
    if (!shownWithTag.empty() && !shownWith_) shownWith_ = engine().findWithTag(shownWithTag);
    entry_.join(RenderWorld::of(engine()).canvases, this);
}

bool Canvas::shown() const {
    const GameObject* with = shownWith_.get();
    // Without a linked object the canvas shows; otherwise it follows that object's active state,
    // parents included.
    return !with || with->activeInHierarchy();
}
void Canvas::onDisable() { entry_.leave(); }

void ParticleSystem::onEnable() {
    if (playOnAwake) emitting = true;
    entry_.join(RenderWorld::of(engine()).particles, this);
}

void ParticleSystem::onDisable() {
    emitting = false;
    entry_.leave();
}

} // namespace eng
