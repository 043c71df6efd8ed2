#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// Test screen: switches between the in-play overlay and the pause, game-over and success
// panels, and goes back to the menu.
class GamePlayTest_VK : public eng::Component {
public:
    eng::ObjectRef pasuePannel, gameOverPannel, gameSuccessPannel, gameOn;

    void btnPause();
    void btnGameOver();
    void btnGameSuccess();
    void btnBack();
    void btnBackMainMenu();

    static void reflect(eng::TypeRegistry& types);

private:
    void hidePanels();
};
