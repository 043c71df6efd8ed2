#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The HUD's gauges of the player's vehicle: its speed in km/h, and while it flies its height
// (world y, the height the take-off climbs to and the landing is measured by). A text is
// written only when the whole number it shows changes.
class RideGauges : public eng::Component {
public:
    static constexpr float kKmhPerMetreSecond = 3.6f;

    eng::ComponentRef<eng::Text> speedText;  // "87 km/h"
    eng::ComponentRef<eng::Text> heightText; // "Height 42 m"; its object shows only in flight

    void update() override;
    static void reflect(eng::TypeRegistry& types);

private:
    int shownSpeed_ = -1;
    int shownHeight_ = -1;
};
