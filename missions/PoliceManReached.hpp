#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A police stop volume: a unit entering it stops where it is and changes its pose ("val" 1).
class PoliceManReached : public eng::Component {
public:
    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);
};
