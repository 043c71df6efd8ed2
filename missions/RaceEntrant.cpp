/*
 * Makes sure the selected vehicle has a TrackPoint and hands it this layout's sign, once at start.
 */
#include "missions/RaceEntrant.hpp"

#include "engine/engine.hpp"
#include "missions/PlayerVehicle.hpp"
#include "missions/TrackPoint.hpp"

void RaceEntrant::start() {
    eng::GameObject* vehicle = playerVehicle();
    if (!vehicle) return reportMissing("LevelManger.instance.selectPlayer");
    TrackPoint* tracker = vehicle->getComponent<TrackPoint>();
    // A tracker already there is reused, as a second one would report under the same name.
    if (!tracker) tracker = &vehicle->addComponent<TrackPoint>();
    tracker->wrongWayText = wrongWayText;
}

void RaceEntrant::reflect(eng::TypeRegistry& types) {
    types.add<RaceEntrant>("RaceEntrant").field("wrongWayText", &RaceEntrant::wrongWayText);
}
