#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A loading panel that hides itself `time` seconds of game time after it starts.
class LoadingScript : public eng::Component {
public:
    float time = 0.f; // seconds of game time

    void False();

    void start() override;

    static void reflect(eng::TypeRegistry& types);
};
