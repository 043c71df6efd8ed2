/*
 * Rebuilds the race course from the object tree at awake and again each frame, so switching a
 * waypoint on or off shifts the indexes that TrackPoint and WaypointDriver hold into the list.
 */
#include "missions/WaypointsManager.hpp"

#include "engine/engine.hpp"

WaypointsManager* WaypointsManager::instance = nullptr;

void WaypointsManager::awake() {
    instance = this;
    ResetWaypoints();
}

void WaypointsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void WaypointsManager::update() { ResetWaypoints(); }

void WaypointsManager::ResetWaypoints() {
    waypoints.clear();
    // A lambda cannot name itself, so it is passed in as its own parameter to recurse.
    auto walk = [&](auto& self, const eng::GameObject& parent) -> void {
        for (const auto& child : parent.children()) {
            // Skips everything below an inactive object as well.
            if (!child->activeSelf()) continue;
            // Parents come before their children: A with child A1, then B, gives A, A1, B.
            waypoints.emplace_back(child.get());
            self(self, *child);
        }
    };
    walk(walk, gameObject());
}

void WaypointsManager::reflect(eng::TypeRegistry& types) {
    types.add<WaypointsManager>("WaypointsManager")
        .order(kExecutionOrder)
        .field("waypoints", &WaypointsManager::waypoints)
        .op("ResetWaypoints", &WaypointsManager::ResetWaypoints);
}
