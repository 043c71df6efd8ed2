#pragma once

#include "engine/scene/component.hpp"

namespace eng { class TypeRegistry; }

// A watch-video button's target: asks the live rewarded-video controller, wherever it came from,
// so the button keeps working after the scene that made the controller is gone.
class WatchVideo : public eng::Component {
public:
    void ShowRewardedAd();

    static void reflect(eng::TypeRegistry& types);
};
