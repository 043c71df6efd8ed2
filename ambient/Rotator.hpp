#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/curve.hpp"

namespace eng { class TypeRegistry; }

// Spins its object about the vertical axis by `curve`(time) x `speed` degrees each frame (a
// step per frame, so the rate follows the frame rate) and keeps it level: pitch and roll 0.
class Rotator : public eng::Component {
public:
    eng::Curve curve;
    float speed = 0.f; // degrees per frame per curve unit
    float time = 0.f;  // game seconds accumulated

    void update() override;
    static void reflect(eng::TypeRegistry& types);
};
