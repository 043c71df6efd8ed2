#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The pickup zone of a passenger level: waiting in it until the image fills boards the
// passenger, shows the destination and points the arrow there.
class Continue : public eng::Component {
public:
    static constexpr const char* kBoardedText = "Good ! now Go to Destination point to drop Pessanger";
    static constexpr float kBoardedTextSeconds = 10.f;
    static constexpr float kArrowAfterSeconds = 0.2f;
    static constexpr float kFadeSeconds = 3.f;

    eng::ComponentRef<eng::Image> continueImage;
    eng::ComponentRef<eng::Image> FadeImage;
    eng::ObjectRef controller; // the destination zone
    eng::ObjectRef pessanger;  // the waiting passenger
    bool isOnce = true;        // filling allowed

    void OnIt();
    void FadeOffImage();

    void start() override;
    void onTriggerEnter(eng::GameObject& other) override;
    void onTriggerStay(eng::GameObject& other) override;
    void onTriggerExit(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

private:
    void board();
};
