#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// The course of a race: the active objects below this one, in hierarchy order, each placed
// and turned along the course.
class WaypointsManager : public eng::Component {
public:
    static WaypointsManager* instance;
    static constexpr int kExecutionOrder = -50; // the course is rebuilt before the racers read it

    std::vector<eng::ObjectRef> waypoints;

    void ResetWaypoints();

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);
};
