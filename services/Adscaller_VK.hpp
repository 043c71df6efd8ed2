#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// Shows an interstitial each time the screen it sits on becomes active, if one has loaded.
class Adscaller_VK : public eng::Component {
public:
    void onEnable() override;
    void AdmobInterstitail();

    static void reflect(eng::TypeRegistry& types);
};
