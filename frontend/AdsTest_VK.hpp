#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Test screen: switches between a menu panel and a selection panel, and opens "GamePlay".
class AdsTest_VK : public eng::Component {
public:
    eng::ObjectRef MainMenuPannel, selectionPannel;

    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();

    static void reflect(eng::TypeRegistry& types);

private:
};
