#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Sends the app to the menu through the first scene loader of the loaded scene.
class SceneSwitch_VK : public eng::Component {
public:
    void start() override;

    static void reflect(eng::TypeRegistry& types);
};
