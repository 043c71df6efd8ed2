#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace eng { class TypeRegistry; }

// Sends its navigation agent once to where the thief stands at start.
class TestingScript : public eng::Component {
public:
    eng::ObjectRef enemy;

    void start() override;
    static void reflect(eng::TypeRegistry& types);
};
