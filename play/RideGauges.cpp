/*
 * Reads the player's vehicle through LevelManger each frame and writes its speed and flight height
 * to the HUD, leaving the texts alone while no vehicle exists.
 */
#include "play/RideGauges.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/type_registry.hpp"
#include "play/LevelManger.hpp"

void RideGauges::update() {
    eng::GameObject* vehicle = LevelManger::instance ? LevelManger::instance->selectPlayer.get() : nullptr;
    if (!vehicle) return;
    const auto* body = vehicle->getComponent<eng::Rigidbody>();
    const float metresPerSecond = body ? glm::length(body->velocity()) : 0.f;
    // 24.2 m/s gives 87.12 and shows as 87.
    const int speed = static_cast<int>(std::lround(metresPerSecond * kKmhPerMetreSecond));
    // The stored value starts at -1, which a rounded speed cannot equal, so the first reading is
    // always written.
    if (speedText && speed != shownSpeed_) {
        shownSpeed_ = speed;
        speedText->text = std::to_string(speed) + " km/h";
    }
    if (!heightText) return;
    const auto* flight = vehicle->getComponent<eng::FlightController>();
    const bool flying = flight && flight->isActiveAndEnabled();
    eng::GameObject& shown = heightText->gameObject();
    // Toggles the text's whole object, and only when its state differs from the flight state.
    if (shown.activeSelf() != flying) shown.setActive(flying);
    if (!flying) return;
    // Heights below 0 read as 0, which also keeps them apart from the initial -1.
    const int height = static_cast<int>(std::lround(std::max(vehicle->transform().position().y, 0.f)));
    if (height != shownHeight_) {
        shownHeight_ = height;
        heightText->text = "Height " + std::to_string(height) + " m";
    }
}

void RideGauges::reflect(eng::TypeRegistry& types) {
    types.add<RideGauges>("RideGauges").field("speedText", &RideGauges::speedText).field("heightText", &RideGauges::heightText);
}
