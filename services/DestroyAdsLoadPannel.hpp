#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A short-lived ad-loading panel: gone 0.3 s of game time after it becomes active.
class DestroyAdsLoadPannel : public eng::Component {
public:
    static constexpr float kLifetimeSeconds = 0.3f; // game time

    void onEnable() override;
    void DestroyPannel(); // delayed-call target

    static void reflect(eng::TypeRegistry& types);
};
