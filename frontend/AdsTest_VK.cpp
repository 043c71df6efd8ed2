/*
 * Implements the button operations of a test screen. Each panel operation sets both panels, so the
 * result does not depend on which was visible before.
 */
#include "frontend/AdsTest_VK.hpp"

#include "engine/engine.hpp"

void AdsTest_VK::BtnMainMenu() {
    show(MainMenuPannel, "MainMenuPannel", true);
    show(selectionPannel, "selectionPannel", false);
}

void AdsTest_VK::BtnSelection() {
    show(MainMenuPannel, "MainMenuPannel", false);
    show(selectionPannel, "selectionPannel", true);
}

// The game's build list has no "GamePlay" scene; the engine then logs that and stays.
void AdsTest_VK::BtnGamePlay() { engine().loadScene("GamePlay"); }

// Bindings find operations by these strings at run time, so renaming one also means changing the
// data that uses it.
void AdsTest_VK::reflect(eng::TypeRegistry& types) {
    types.add<AdsTest_VK>("AdsTest_VK")
        .field("MainMenuPannel", &AdsTest_VK::MainMenuPannel)
        .field("selectionPannel", &AdsTest_VK::selectionPannel)
        .op("BtnMainMenu", &AdsTest_VK::BtnMainMenu)
        .op("BtnSelection", &AdsTest_VK::BtnSelection)
        .op("BtnGamePlay", &AdsTest_VK::BtnGamePlay);
}
