/*
 * Polls the vehicle's body, bike, flight and rider components each frame and switches particles
 * and sounds to match; water contact arrives as a trigger event instead. Dust passes through a
 * series of tests: the riding state first, then the road boxes, then a ray to the terrain and its
 * paint. Only the last crash flag and the list of road pieces are kept between frames.
 */
#include "play/RideEffects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/kits/motorbike/rider_animation.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render_world.hpp"
#include "engine/terrain.hpp"
#include "engine/type_registry.hpp"
#include "play/ChangeEnviroment.hpp"

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
constexpr float kLooseEnough = 0.5f;     // share of loose paint under the wheel that throws dust
constexpr float kProbeAbove = 0.3f;      // metres: the ray down to the ground starts this far over the tyre's foot ...
constexpr float kProbeBelow = 0.5f;      // ... and looks this far under it

// Accepts a missing effect and writes only when the state changes.
void setEmitting(eng::ParticleSystem* particles, bool on) {
    if (particles && particles->emitting != on) particles->emitting = on;
}
} // namespace

float RideEffects::looseGroundAt(eng::Vec3 point) const {
    // What the wheel stands on: a road, a bridge or a ramp throws no dust, whatever the paint under it.
    eng::PhysicsWorld* physics = eng::PhysicsWorld::of(engine());
    if (!physics) return 0.f;
    eng::QueryFilter filter;
    // Without this the ray could hit the vehicle's own colliders instead of the ground.
    filter.ignoreHierarchy = &gameObject();
    // Starting above the tyre's foot still finds the ground when the tyre has sunk in slightly.
    // The ray is 0.8 m long and so ends 0.5 m below the foot.
    const auto hit = physics->raycast(point + eng::kUp * kProbeAbove, -eng::kUp, kProbeAbove + kProbeBelow, filter);
    if (!hit || !hit->object) return 0.f;
    const eng::Terrain* terrain = hit->object->getComponent<eng::Terrain>();
    const eng::TerrainData* data = terrain ? terrain->terrainData.get() : nullptr;
    // A terrain with no extent would lead to a division by zero below.
    if (!data || data->width <= 0 || data->depth <= 0) return 0.f;
    const eng::Vec3 origin = terrain->gameObject().transform().position();
    // Turns the world hit into a 0 to 1 share of the terrain's size: 150 m from the origin on a
    // terrain 200 m wide gives 0.75.
    const float u = (hit->point.x - origin.x) / (static_cast<float>(data->width) * data->cellSize);
    const float v = (hit->point.z - origin.z) / (static_cast<float>(data->depth) * data->cellSize);
    // Unpainted terrain counts as fully covered by the first layer, which is not dusty under the
    // default dustyLayers.
    const eng::Vec4 w = data->paint.empty() ? eng::Vec4{1.f, 0.f, 0.f, 0.f}
                                            : data->paint.weightsAt(std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f));
    // Works on a copy, since the current look may raise the first layer's share for this query;
    // the max means it never lowers it.
    eng::Vec4 loose = dustyLayers;
    const ChangeEnviroment* look = ChangeEnviroment::Instance;
    if (look && look->selectedtexture >= 0 && look->selectedtexture < static_cast<int>(dustyGroundCover.size()))
        loose.x = std::max(loose.x, dustyGroundCover[static_cast<std::size_t>(look->selectedtexture)]);
    // With the default layers, weights of 0.3 on the second and 0.4 on the fourth add up to 0.7,
    // enough to pass kLooseEnough.
    return std::clamp(glm::dot(w, loose), 0.f, 1.f);
}

bool RideEffects::paved(eng::Vec3 point) {
    if (!roadsFound_) {
        // Set before the scan so that a scene without road pieces is not searched again every
        // frame. Pieces added later are not picked up.
        roadsFound_ = true;
        for (const eng::MeshRenderer* mesh : eng::RenderWorld::of(engine()).meshes.items())
            if (mesh->mesh == "box" && mesh->material.texture && mesh->material.texture->path == pavedTexture)
                roads_.emplace_back(&const_cast<eng::GameObject&>(mesh->gameObject()));
    }
    for (const eng::ObjectRef& road : roads_) {
        if (!road || !road->activeInHierarchy()) continue;
        // The inverse transform removes the piece's position, rotation and scale, leaving edges at
        // 0.5 either side. Height is ignored, so a point above or below the piece also counts as
        // paved.
        const eng::Vec3 local = road->transform().inverseTransformPoint(point); // the unit box's space
        if (std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f) return true;
    }
    return false;
}

void RideEffects::update() {
    const auto* body = gameObject().getComponent<eng::Rigidbody>();
    const float speed = body ? glm::length(body->velocity()) : 0.f;

    const auto* flight = gameObject().getComponent<eng::FlightController>();
    const bool flying = flight && flight->isActiveAndEnabled();
    const auto* bike = gameObject().getComponent<eng::MotorbikeController>();
    const auto* rider = gameObject().getComponent<eng::RiderAnimation>();
    const bool crashed = rider && rider->crashed;

    bool dusty = false;
    if (bike && !flying && bike->isActiveAndEnabled() && bike->grounded() && speed * kKmhPerMetreSecond > dustSpeed)
    {
        // The lowest point of the rear wheel, taken in the vehicle's own space so that it follows
        // its lean and pitch.
        const eng::Vec3 tyre = transform().transformPoint(bike->rearWheel - eng::Vec3{0.f, bike->wheelRadius, 0.f});
        // The road test comes first, so the ray is skipped on paved ground.
        dusty = !paved(tyre) && looseGroundAt(tyre) >= kLooseEnough;
    }
    setEmitting(dust.get(), dusty);
    if (dustSound) {
        // The isPlaying checks keep the loop from being restarted on every dusty frame.
        if (dusty && !dustSound->isPlaying()) dustSound->play();
        else if (!dusty && dustSound->isPlaying()) dustSound->stop();
    }

    const bool vapour = flying && speed > vapourSpeed;
    setEmitting(vapourLeft.get(), vapour);
    setEmitting(vapourRight.get(), vapour);

    // Fires only on the frame the crash begins. The flag follows the rider each frame, so a later
    // crash after a recovery sparks again.
    if (crashed && !wasCrashed_ && sparks) sparks->Burst();
    wasCrashed_ = crashed;
}

void RideEffects::onTriggerEnter(eng::GameObject& other) {
    if (!other.compareTag("Water")) return;
    if (splash) splash->Burst();
    if (splashSound && splashSound->clip) splashSound->playOneShot(splashSound->clip);
}

void RideEffects::reflect(eng::TypeRegistry& types) {
    types.add<RideEffects>("RideEffects")
        .field("dust", &RideEffects::dust)
        .field("dustSound", &RideEffects::dustSound)
        .field("vapourLeft", &RideEffects::vapourLeft)
        .field("vapourRight", &RideEffects::vapourRight)
        .field("splash", &RideEffects::splash)
        .field("splashSound", &RideEffects::splashSound)
        .field("sparks", &RideEffects::sparks)
        .field("dustSpeed", &RideEffects::dustSpeed)
        .field("vapourSpeed", &RideEffects::vapourSpeed)
        .field("dustyLayers", &RideEffects::dustyLayers)
        .field("dustyGroundCover", &RideEffects::dustyGroundCover);
}
