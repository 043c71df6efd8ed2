#pragma once

#include <string>
#include <vector>

#include "engine/scene/field_codec.hpp"

// One racer's report to the rank manager.
struct Player {
    std::string name; // the racer's object name, its key in the standings
    int activeWaypointIndex = 0;
    float distanceToWaypoint = 0.f; // to the end of its current segment

    std::string toString() const { return std::to_string(activeWaypointIndex) + "__" + name; }

    static void describe(eng::RecordFields<Player>& f) {
        f.field("name", &Player::name);
        f.field("activeWaypointIndex", &Player::activeWaypointIndex);
        f.field("distanceToWaypoint", &Player::distanceToWaypoint);
    }
};

// The standings of `reports` (in the order the racers first reported): a later segment first,
// on one segment the nearer to its end first, full ties in report order.
std::vector<Player> standings(std::vector<Player> reports);
