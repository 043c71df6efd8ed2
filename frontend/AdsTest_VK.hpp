#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"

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
