#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The showroom and the level selection of the menu scene: browse the ten vehicles, unlock
// them with coins, and go on to play with the one on display.
class DogSelectionManager : public eng::Component {
public:
    // Starts after the menu, so the menu scene runs at time scale 1 and its notices hide on time.
    static constexpr int kExecutionOrder = 10;
    static constexpr int kVehicleCount = 10;
    static constexpr float kNoticeSeconds = 3.f; // game time
    static constexpr int kVideoReward = 500;     // coins

    std::vector<eng::ObjectRef> selectedDogArray; // vehicle models by index
    std::vector<eng::ObjectRef> selectedDogPanel; // panels by index; child 0 is the lock overlay
    eng::ObjectRef nextBtn, backBtn;
    eng::ObjectRef menuCanvas, dogSelectionCanvas, levelSelectionCanvas;
    eng::ObjectRef lockSprite;
    eng::ObjectRef Play;
    eng::ObjectRef notCash;
    eng::ObjectRef successPannel; // the first text among its children carries the message
    eng::ComponentRef<eng::Text> coinText;
    eng::ObjectRef perviousObject; // optional: removed once a vehicle is shown
    eng::ObjectRef LOADING;        // career loading screen, with a scene loader
    eng::ObjectRef Ps_Loading;     // free-ride loading screen, with a scene loader
    eng::ComponentRef<eng::Text> ls_cointext;

    int selectedDogValue = 0; // browsing cursor 0..9
    int ActiveDog = 1;        // the vehicle on display

    // Showroom.
    void RedirectToDogSelection();
    void OnNextPressed();
    void OnBackPressed();
    void UnlockDog(int price);
    void BackToMainCanvas();
    void GiveVideoReward();
    void OffNoCash();
    void Offsuccess();
    void ShowDog(int v);
    void CheckPanel();
    void Success_purchase();

    // Play button and level selection.
    void Ps_PlayEvent();
    void SelectDogPlay();
    void SetLevelValue(int level);
    void LoadGamePlay();
    void BackFromLevelScreen();

    void start() override;

    static void reflect(eng::TypeRegistry& types);

private:
    void showEntry(const std::vector<eng::ObjectRef>& list, const char* field, int index, bool visible);
    void hideLockOverlay(int vehicle);
    void showNotice(const std::string& text);
    void showBalance(const eng::ComponentRef<eng::Text>& text, const char* field);
};
