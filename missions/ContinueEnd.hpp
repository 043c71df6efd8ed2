#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The destination zone of a passenger level: waiting in it until the image fills drops the
// passenger and completes the level.
class ContinueEnd : public eng::Component {
public:
    static constexpr float kControllerAfterSeconds = 1.f;
    static constexpr float kCompleteDelaySeconds = 2.f;

    eng::ComponentRef<eng::Image> continueImage;
    eng::ComponentRef<eng::Image> fade;
    eng::ObjectRef controller; // shown 1 s after the drop-off
    bool isOnce = true;

    void OnIt();
    void OnitAgain();

    void start() override;
    void onTriggerEnter(eng::GameObject& other) override;
    void onTriggerStay(eng::GameObject& other) override;
    void onTriggerExit(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

private:
    void dropOff();
};
