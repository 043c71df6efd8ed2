#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The end of the career: sits among the level-complete screen's buttons, so it wakes when the
// reward is paid. After the career's last level it puts `panel` over the screen: the career is
// done, the stars earned of all there are, free ride and replays offered.
class CareerEnd : public eng::Component {
public:
    int lastLevel = 10;
    eng::ObjectRef panel;
    eng::ComponentRef<eng::Text> starsText; // "27 of 30 stars"
    eng::ObjectRef LOADING;                  // carries the scene loader in itself or a child

    void onEnable() override;
    // Free ride on the open map, from the panel's button.
    void FreeRide();

    static void reflect(eng::TypeRegistry& types);

private:
    void load(const std::string& scene);
};
