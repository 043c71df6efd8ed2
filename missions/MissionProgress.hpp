#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }
class CheckpointController;
class Continue;

// The HUD's lines on the running mission: checkpoints passed of all and the distance to the
// next, the race place, the passenger's state and the distance to the zone ahead, the
// objectives done of all, the thief's distance. The missions of the active layout are looked
// up once, when the first frame runs; the text is written only when it changes.
class MissionProgress : public eng::Component {
public:
    eng::ComponentRef<eng::Text> progressText;

    std::string describe(); // the line as it reads now
    void lateUpdate() override; // after every racer has reported its place
    static void reflect(eng::TypeRegistry& types);

private:
    void lookUp();
    bool lookedUp_ = false;
    std::vector<eng::ComponentRef<CheckpointController>> chains_;
    std::vector<eng::ComponentRef<Continue>> pickups_;
    eng::ObjectRef thief_;
};
