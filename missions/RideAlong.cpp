/*
 * Places its object relative to the player's vehicle each frame, adding a fixed world offset and a
 * sideways shift along the vehicle's levelled right axis.
 */
#include "missions/RideAlong.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"

void RideAlong::lateUpdate() {
    eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) return reportMissing("LevelManger.instance.selectPlayer");
    eng::Vec3 across = vehicle->transform().rotation() * eng::kRight;
    across.y = 0.f; // level, however the bike leans
    const float length = glm::length(across);
    // Dividing by length undoes the shortening from levelling: with toTheRight 2 and length 0.5,
    // the factor 4 still gives 2 metres. A nearly vertical axis has no usable direction, so the
    // shift is dropped rather than divided by almost zero.
    const eng::Vec3 aside = length > 1e-4f ? across * (toTheRight / length) : eng::Vec3(0.f);
    transform().setPosition(vehicle->transform().position() + offset + aside);
}

void RideAlong::reflect(eng::TypeRegistry& types) {
    types.add<RideAlong>("RideAlong").field("offset", &RideAlong::offset).field("toTheRight", &RideAlong::toTheRight);
}
