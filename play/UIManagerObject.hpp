#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// The in-level screens: HUD, objective, dialogs, pause, complete, failed, continue and the
// loading screen used to leave. Every level ends through it, and the first end screen wins:
// once complete shows, the level cannot fail. Each screen change sets the time scale.
class UIManagerObject : public eng::Component {
public:
    static UIManagerObject* instance;
    static constexpr const char* kFreeRideObjective = "Change Into fly mode and collect more rings to collect more coins.";
    static constexpr float kCheckpointDialogSeconds = 1.5f; // game time
    // `timer` per level number 1 to 10.
    static constexpr std::array<float, 10> kTimerTable = {108, 141, 171, 141, 200, 106, 200, 200, 200, 200};
    // Why a level failed, as the failed screen tells the player.
    static constexpr const char* kCrashedReason = "You crashed at speed.";
    static constexpr const char* kWaterReason = "You fell into the water.";
    static constexpr const char* kOffTheMapReason = "You fell off the map.";

    eng::ObjectRef UiCanvas;
    eng::ObjectRef ObjectivePanel;
    eng::ComponentRef<eng::Text> objectiveText;
    std::vector<std::string> ObjectiveText; // objective of level number i + 1
    eng::ObjectRef pauseMenu;
    eng::ObjectRef levelCompleteMenu;
    eng::ObjectRef levelFailMenu;
    eng::ComponentRef<eng::Text> failReasonText; // on the failed screen: what happened
    eng::ObjectRef ContinuePannel;
    eng::ObjectRef Loading;    // carries the scene loader in itself or a child
    eng::ObjectRef DialogShow; // its first child carries the dialog text
    std::vector<std::string> AllCheckpointDialog = {"Great You look very nice Rider", "Surprise Get More Checkpoints",
                                                    "Wow great skill set"};
    eng::ComponentRef<eng::Text> timerText;
    float timer = 200.f;
    eng::ObjectRef controlPannel; // the flight control panel
    bool isCareer = false;        // noted at activation
    bool levelCompleted = false;  // the complete screen has shown; nothing fails the level now

    void ShowLevelCompleteAfter(float time);
    void ShowLevelComplete();
    void HideLevelComplete();
    void ShowLevelFailAfter(float time, const std::string& LevelFailStatment);
    void LevelFail();
    // Fails the level now, the failed screen saying why.
    void LevelFailBecause(const std::string& reason);
    void Reset();
    void ShowCheckpointDialog();
    void ShowCustomDialog(const std::string& text, float timeToShow);
    void HideCheckPointDialog();
    void DisableObjectivePanel();
    void ShowPauseMenu();
    void HidePauseMenu();
    void ReplayButtonEvent();
    void RedirectHome();
    void RedirectToHome();
    void ShowContinue();
    void HideContinue();
    void TimerSet(int currLevel);
    // The player rides off with the objective or an intro still up: the objective goes as if
    // GO! was pressed, and the clocks run.
    void PlayerSetsOff();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void reflect(eng::TypeRegistry& types);

private:
    std::string pendingFailReason_; // of a failure asked for with a delay
    bool showDialog(const std::string& text);
    void loadThroughLoadingScreen(const std::string& scene);
    void playClick();
};
