/*
 * Switches a test screen between the running game, gameOn, and its pause, game over and success
 * panels. The three opening operations show one panel and hide gameOn; btnBack reverses that, and
 * btnBackMainMenu loads the menu scene.
 */
#include "frontend/GamePlayTest_VK.hpp"

#include "engine/engine.hpp"
#include "frontend/SceneIndices.hpp"

// Leaves gameOn alone, so a caller that returns to play must show it again itself.
void GamePlayTest_VK::hidePanels() {
    show(gameOverPannel, "gameOverPannel", false);
    show(gameSuccessPannel, "gameSuccessPannel", false);
    show(pasuePannel, "pasuePannel", false);
}

void GamePlayTest_VK::btnPause() {
    show(pasuePannel, "pasuePannel", true);
    show(gameOn, "gameOn", false);
}

void GamePlayTest_VK::btnGameOver() {
    show(gameOverPannel, "gameOverPannel", true);
    show(gameOn, "gameOn", false);
}

void GamePlayTest_VK::btnGameSuccess() {
    show(gameSuccessPannel, "gameSuccessPannel", true);
    show(gameOn, "gameOn", false);
}

void GamePlayTest_VK::btnBack() {
    hidePanels();
    show(gameOn, "gameOn", true);
}

void GamePlayTest_VK::btnBackMainMenu() {
    hidePanels();
    engine().loadScene(kMenuBuildIndex);
}

void GamePlayTest_VK::reflect(eng::TypeRegistry& types) {
    using G = GamePlayTest_VK;
    // Bindings find operations by these strings, so renaming one breaks the buttons that name it.
    types.add<G>("GamePlayTest_VK")
        .field("pasuePannel", &G::pasuePannel)
        .field("gameOverPannel", &G::gameOverPannel)
        .field("gameSuccessPannel", &G::gameSuccessPannel)
        .field("gameOn", &G::gameOn)
        .op("btnPause", &G::btnPause)
        .op("btnGameOver", &G::btnGameOver)
        .op("btnGameSuccess", &G::btnGameSuccess)
        .op("btnBack", &G::btnBack)
        .op("btnBackMainMenu", &G::btnBackMainMenu);
}
