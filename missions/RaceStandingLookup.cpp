/*
 * Turns the rank manager's answer into an optional, empty when there is no active race, no vehicle
 * or no report from it yet.
 */
#include "missions/RaceStandingLookup.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"
#include "missions/RankManager.hpp"

std::optional<int> RaceStandingLookup::playerPlace(const eng::Engine&) const {
    const RankManager* ranks = RankManager::instance;
    const eng::GameObject* vehicle = playerVehicle();
    if (!ranks || !ranks->isActiveAndEnabled() || !vehicle) return std::nullopt;
    const int place = ranks->placeOf(vehicle->name());
    if (place == 0) return std::nullopt;
    return place;
}
