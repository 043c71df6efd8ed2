/*
 * Counts progression events in a run's analytics and reads object positions from its dumps.
 */
#include "common/run_reading.hpp"

#include "common/scripted_run.hpp"

namespace test {

int progressionCount(const ScriptedRun& run, const std::string& status) {
    int n = 0;
    // The empty defaults let events without these fields pass by instead of throwing.
    for (const auto& e : run.analyticsFile())
        if (e.value("type", "") == "progression" && e.value("status", "") == status) ++n;
    return n;
}

glm::dvec3 positionAt(const nlohmann::json& dump, const std::string& path) {
    const auto& p = objectIn(dump, path)["position"];
    return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
}

} // namespace test
