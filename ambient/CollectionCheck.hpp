#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A diagnostic: logs what enters its trigger volume and what collides with it.
class CollectionCheck : public eng::Component {
public:
    void onTriggerEnter(eng::GameObject& other) override;
    void onCollisionEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);
};
