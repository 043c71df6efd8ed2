#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// A point of the cinematic camera's path: the camera reaching it is sent on to the next
// point, or leaves at the last one.
class CamWayPointController : public eng::Component {
public:
    eng::ObjectRef cinematicCam; // the first object tagged "CinematicCam", at start
    eng::ObjectRef nextDestinationPoint;
    bool isLastDestination = false;

    void start() override;
    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);
};
