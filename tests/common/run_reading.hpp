#pragma once

// Readings of a scripted run's snapshots that many end-to-end tests share.

#include <cmath>
#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "common/scripted_run.hpp"

namespace test {

inline const std::string kBike = "/Bike0"; // the player's bike in the gameplay scene
inline const std::string kCompleteScreen = "/Screens/LevelComplete";

// The first snapshot moment at which `holds(dump)` is true.
template <class Pred> std::optional<double> firstTime(const ScriptedRun& run, Pred holds) {
    for (const auto& [t, dump] : run.snapshots())
        if (holds(dump)) return t;
    return std::nullopt;
}

inline double snap(double t) { return std::round(t * 20) / 20; } // onto the 0.05 s grid of the snapshots

// Analytics "progression" events of a run with that status ("start", "complete", "fail").
int progressionCount(const ScriptedRun& run, const std::string& status);

// Where an object stands in a snapshot.
glm::dvec3 positionAt(const nlohmann::json& dump, const std::string& path = kBike);
inline glm::vec3 positionOf(const nlohmann::json& dump, const std::string& path) { return glm::vec3(positionAt(dump, path)); }

} // namespace test
