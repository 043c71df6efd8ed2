#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Sends its navigation agent once to where the thief stands at start.
class TestingScript : public eng::Component {
public:
    eng::ObjectRef enemy;

    void start() override;
    static void reflect(eng::TypeRegistry& types);
};
