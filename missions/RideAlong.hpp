#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace eng { class TypeRegistry; }

// Keeps its object at an offset above the player's vehicle after each frame, e.g. a layout's
// own pointer that must travel with the rider. Several pointers over one rider sit side by
// side (`toTheRight`), not stacked up into the top of the picture.
class RideAlong : public eng::Component {
public:
    eng::Vec3 offset{0.f, 3.f, 0.f}; // world metres from the vehicle
    float toTheRight = 0.f;          // and metres to the rider's right, across its heading (left when negative)

    void lateUpdate() override;
    static void reflect(eng::TypeRegistry& types);
};
