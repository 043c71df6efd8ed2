/*
 * Orders race reports with two stable sorts, the less important key first.
 */
#include "missions/Player.hpp"

#include <algorithm>

std::vector<Player> standings(std::vector<Player> reports) {
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Player& a, const Player& b) { return a.distanceToWaypoint < b.distanceToWaypoint; });
    // Equal indexes keep the distance order made above; with the sorts swapped, distance would
    // outrank the waypoint index.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Player& a, const Player& b) { return a.activeWaypointIndex > b.activeWaypointIndex; });
    return reports;
}
