#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Circles its target at a distance; spins once the level's objectives are done.
class OrbitCamera : public eng::Component {
public:
    static constexpr float kSpinDegreesPerSecond = 40.f;

    eng::ObjectRef target;
    float distance = 10.f;
    float yMinLimit = -20.f; // degrees of pitch
    float yMaxLimit = 80.f;
    float x = 0.f;           // yaw, degrees
    float y = 0.f;           // pitch, degrees

    // `angle` brought into -360..360 by one turn and then into min..max.
    static float clampAngle(float angle, float min, float max);

    void start() override;
    void update() override;
    void lateUpdate() override;
    static void reflect(eng::TypeRegistry& types);
};
