/*
 * Describes the physics components to the type registry: under each type name, the fields and
 * operations that can be reached by name, bound to members of the class. The body is listed
 * directly; colliders go through a shared helper that adds the common fields first and returns the
 * builder for the rest.
 */
#include "engine/physics/register_physics.hpp"

#include <type_traits>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void registerPhysicsComponents(TypeRegistry& types) {
    // The strings are the names the registry knows, apart from the member names: terrainData
    // below, for instance, stands for data_.
    types.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("interpolation", &Rigidbody::interpolation_)
        .field("freezeRotation", &Rigidbody::freezeRotation_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("useGravity", &Rigidbody::useGravity_)
        .op("WakeUp", &Rigidbody::wakeUp)
        .op("Sleep", &Rigidbody::sleep);

    // Every collider type starts with the fields of Collider.
    auto collider = [&]<class C>(std::type_identity<C>, const char* name) {
        TypeBuilder<C> builder = types.add<C>(name);
        // The fields belong to Collider, so the member pointers are cast to the derived type that
        // this builder describes.
        builder.field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger_))
            .field("center", static_cast<Vec3 C::*>(&Collider::center_));
        return builder;
    };
    // The empty type_identity argument only carries the type, from which the lambda deduces C.
    collider(std::type_identity<BoxCollider>{}, "BoxCollider").field("size", &BoxCollider::size_);
    collider(std::type_identity<SphereCollider>{}, "SphereCollider").field("radius", &SphereCollider::radius_);
    collider(std::type_identity<CapsuleCollider>{}, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
    collider(std::type_identity<MeshCollider>{}, "MeshCollider")
        .field("vertices", &MeshCollider::vertices_)
        .field("triangles", &MeshCollider::triangles_);
    collider(std::type_identity<TerrainCollider>{}, "TerrainCollider")
        .field("width", &TerrainCollider::width_)
        .field("depth", &TerrainCollider::depth_)
        .field("cellSize", &TerrainCollider::cellSize_)
        .field("heights", &TerrainCollider::heights_)
        .field("terrainData", &TerrainCollider::data_);
}

} // namespace eng
