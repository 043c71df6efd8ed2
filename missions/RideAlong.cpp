/*
 * Copies the player vehicle's position plus a fixed offset each frame.
 */
#include "missions/RideAlong.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"

void RideAlong::lateUpdate() {
    eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) return reportMissing("LevelManger.instance.selectPlayer");
    // The offset is not turned with the vehicle, and the object's own rotation is left alone.
    transform().setPosition(vehicle->transform().position() + offset);
}

void RideAlong::reflect(eng::TypeRegistry& types) { types.add<RideAlong>("RideAlong").field("offset", &RideAlong::offset); }
