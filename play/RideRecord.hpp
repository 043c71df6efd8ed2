#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// On the level-complete screen: each time it shows, compares the ride with the level's records,
// stores what it beat and tells the player ("New best 0:41.2, 1.3 s faster").
class RideRecord : public eng::Component {
public:
    eng::ComponentRef<eng::Text> recordText;

    void onEnable() override;
    static void reflect(eng::TypeRegistry& types);
};
