/*
 * Runs the level's screens: objective, dialogs, pause, completion, failure and the way to other
 * scenes. onEnable() freezes time and shows the objective, and start() publishes the instance and
 * sets time running, while ClockHolds can keep the level clocks still until the player sets off.
 * Completion and failure exclude each other, and whichever comes first wins. Most screens also set
 * the time scale, so the order in which they open and close decides whether the game moves.
 * Delayed steps go through invoke() by method name.
 */
#include "play/UIManagerObject.hpp"
#include "play/RunReport.hpp"
#include "core/SaturatingMath.hpp"

#include <random>

#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/engine.hpp"
#include "engine/kits/scene_loader.hpp"
#include "play/ClockHolds.hpp"
#include "play/UIGameController.hpp"
#include "services/Progression.hpp"

UIManagerObject* UIManagerObject::instance = nullptr;

namespace {
// Whole values show without a fractional part, as the HUD expects ("200", "106").
std::string decimal(float value) {
    // A value that survives the round trip through an integer has no fraction: 106.0 gives "106".
    // Otherwise to_string's six decimals are trimmed, so 2.5 goes from "2.500000" to "2.5".
    if (value == static_cast<float>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}
} // namespace

void UIManagerObject::onEnable() {
    isCareer = PrefsManager::GetGameMode() != "free";
    engine().time().setTimeScale(0.f);
    if (!require(objectiveText, "objectiveText")) return;
    if (isCareer) {
        // Levels count from 1 and the texts from 0, so level 1 shows element 0. A stored level of
        // 0 gives -1 and is reported as missing.
        const int index = saturatingAdd(PrefsManager::GetCurrentLevel(), -1);
        if (index < 0 || index >= static_cast<int>(ObjectiveText.size()))
            return reportMissing("ObjectiveText[" + std::to_string(index) + "]");
        objectiveText->text = ObjectiveText[static_cast<std::size_t>(index)];
    } else {
        objectiveText->text = kFreeRideObjective;
    }
    if (!require(ObjectivePanel, "ObjectivePanel")) return;
    ObjectivePanel->setActive(true);
    // The hold is tied to the panel, so the clocks can wait for the player even after start() has
    // set the time scale to 1.
    if (auto* holds = engine().service<ClockHolds>()) holds->holdWhileActive(*ObjectivePanel);
}

void UIManagerObject::start() {
    engine().time().setTimeScale(1.f);
    // Published here and not in onEnable(), so code that runs earlier finds null and has to check
    // for it.
    instance = this;
    if (!require(timerText, "timerText")) return;
    timerText->text = decimal(timer);
    engine().setListenerVolume(PrefsManager::GetSound());
    if (SoundManager::Instance) SoundManager::Instance->PlayAudio(SoundManager::Instance->BgSound);
    else log().warning("UIManagerObject: no SoundManager to play the level music");
    skyshift::sendProgression(engine(), eng::ProgressionStatus::Start);
}

void UIManagerObject::update() {
    auto* holds = engine().service<ClockHolds>();
    // A time scale of zero means a pause or a freeze, and steering keys held then must not count
    // as setting off.
    if (!holds || engine().time().timeScale() <= 0.f || !holds->held()) return;
    const eng::Input& input = engine().input();
    // Looks at held controls, not fresh presses, so a key already down when the hold begins sets
    // the player off too. One is enough, and the loop ends there.
    for (const char* riding : {"throttle", "reverse", "left", "right"})
        if (input.isHeld(riding)) return PlayerSetsOff();
}

void UIManagerObject::PlayerSetsOff() {
    // The panel is optional here: the hold is released even if it is unset or already closed.
    if (ObjectivePanel && ObjectivePanel->activeSelf()) ObjectivePanel->setActive(false);
    if (auto* holds = engine().service<ClockHolds>()) holds->release();
}

void UIManagerObject::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManagerObject::DisableObjectivePanel() {
    engine().time().setTimeScale(1.f);
    if (!require(ObjectivePanel, "ObjectivePanel")) return;
    ObjectivePanel->setActive(false);
}

// Returns whether the dialog was really shown, so that callers schedule its hiding only in that
// case. The text sits on the first child of DialogShow.
bool UIManagerObject::showDialog(const std::string& text) {
    if (!require(DialogShow, "DialogShow")) return false;
    eng::GameObject* line = DialogShow->child(0);
    eng::Text* label = line ? line->getComponent<eng::Text>() : nullptr;
    if (!label) {
        reportMissing("DialogShow child 0 Text");
        return false;
    }
    label->text = text;
    DialogShow->setActive(true);
    return true;
}

void UIManagerObject::ShowCheckpointDialog() {
    // Must come before the range is built: size() - 1 on an empty list would wrap round to a huge
    // index.
    if (AllCheckpointDialog.empty()) return reportMissing("AllCheckpointDialog");
    // Both bounds are inclusive, hence the - 1: four texts give indices 0 to 3.
    std::uniform_int_distribution<std::size_t> pick(0, AllCheckpointDialog.size() - 1);
    if (showDialog(AllCheckpointDialog[pick(engine().random())])) invoke("HideCheckPointDialog", kCheckpointDialogSeconds);
}

void UIManagerObject::ShowCustomDialog(const std::string& text, float timeToShow) {
    if (showDialog(text)) invoke("HideCheckPointDialog", timeToShow);
}

void UIManagerObject::HideCheckPointDialog() {
    if (!require(DialogShow, "DialogShow")) return;
    DialogShow->setActive(false);
}

// Only the call is delayed. Whether the level has failed in the meantime is decided when
// ShowLevelComplete() runs.
void UIManagerObject::ShowLevelCompleteAfter(float time) { invoke("ShowLevelComplete", time); }

void UIManagerObject::ShowLevelComplete() {
    if (levelCompleted) return;
    if (levelFailMenu && levelFailMenu->activeSelf()) {
        log().info("level already failed: the completion is not shown");
        return;
    }
    // Checked before the flag is set, so a missing menu does not mark the level as completed.
    if (!require(levelCompleteMenu, "levelCompleteMenu")) return;
    // From here on LevelFail() refuses to act and repeated completions return early, which keeps
    // the progression event from being sent twice.
    levelCompleted = true;
    levelCompleteMenu->setActive(true);
    // Unlike failure, completion leaves time running behind its menu.
    engine().time().setTimeScale(1.f);
    if (!require(UiCanvas, "UiCanvas")) return;
    UiCanvas->setActive(false);
    skyshift::sendProgression(engine(), eng::ProgressionStatus::Complete);
}

// levelCompleted stays set, so closing the menu neither lets it open again nor allows a later
// failure.
void UIManagerObject::HideLevelComplete() {
    if (!require(levelCompleteMenu, "levelCompleteMenu")) return;
    levelCompleteMenu->setActive(false);
}

// The text argument is unnamed and has no effect; only the delay is used.
void UIManagerObject::ShowLevelFailAfter(float time, const std::string&) { invoke("LevelFail", time); }

void UIManagerObject::LevelFail() {
    if (levelCompleted) {
        log().info("level already complete: it cannot fail now");
        return;
    }
    // The open menu itself marks the failure, so further calls neither report the level again nor
    // send a second event.
    if (levelFailMenu && levelFailMenu->activeSelf()) return;
    if (!require(levelFailMenu, "levelFailMenu")) return;
    levelFailMenu->setActive(true);
    // Reported as soon as the menu is up and before the canvas check, so a missing canvas does not
    // lose the result line.
    reportLevelEnd(engine(), "level " + std::to_string(PrefsManager::GetCurrentLevel()) + " failed " + rideFigures(engine()));
    engine().time().setTimeScale(0.f);
    if (!require(UiCanvas, "UiCanvas")) return;
    UiCanvas->setActive(false);
    skyshift::sendProgression(engine(), eng::ProgressionStatus::Fail);
}

// Hiding the fail menu also removes the mark that a failure happened, so the level can be
// completed or failed again.
void UIManagerObject::Reset() {
    if (!require(levelFailMenu, "levelFailMenu")) return;
    levelFailMenu->setActive(false);
    engine().time().setTimeScale(1.f);
}

void UIManagerObject::playClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShotSounds(SoundManager::Instance->click);
}

void UIManagerObject::ShowPauseMenu() {
    // Comes before the menu check, so the game stops even when no pause menu is set.
    engine().time().setTimeScale(0.f);
    if (!require(pauseMenu, "pauseMenu")) return;
    pauseMenu->setActive(true);
    playClick();
    engine().setListenerVolume(0.f);
    if (!require(UiCanvas, "UiCanvas")) return;
    UiCanvas->setActive(false);
}

void UIManagerObject::HidePauseMenu() {
    // A take-off freeze holds until its flight panel is closed.
    const bool takeOffHeld = UIGameController::runtime && UIGameController::runtime->panelOpen();
    engine().time().setTimeScale(takeOffHeld ? 0.f : 1.f);
    if (!require(pauseMenu, "pauseMenu")) return;
    pauseMenu->setActive(false);
    // The volume returns before the click is played, which would otherwise start while the
    // listener is still silent.
    engine().setListenerVolume(PrefsManager::GetSound());
    playClick();
}

void UIManagerObject::loadThroughLoadingScreen(const std::string& scene) {
    if (!require(Loading, "Loading")) return;
    // Shown before the loader is looked up, so it stays on screen even if no loader is found.
    Loading->setActive(true);
    auto* loader = Loading->getComponentInChildren<eng::SceneLoader>();
    if (!loader) return reportMissing("Loading SceneLoader");
    loader->LoadScene(scene);
}

void UIManagerObject::ReplayButtonEvent() {
    loadThroughLoadingScreen("For AI Testing");
    playClick();
    // Needed only for closing the menu: the scene load has already been requested by this point.
    if (!require(levelFailMenu, "levelFailMenu")) return;
    levelFailMenu->setActive(false);
}

void UIManagerObject::RedirectHome() {
    loadThroughLoadingScreen("MenuScene");
    playClick();
}

void UIManagerObject::RedirectToHome() {
    // Freezes the level while the menu scene loads; RedirectHome() on its own leaves the time
    // scale as it is.
    engine().time().setTimeScale(0.f);
    RedirectHome();
}

void UIManagerObject::ShowContinue() {
    if (!require(ContinuePannel, "ContinuePannel")) return;
    ContinuePannel->setActive(true);
}

void UIManagerObject::HideContinue() {
    if (!require(ContinuePannel, "ContinuePannel")) return;
    ContinuePannel->setActive(false);
}

void UIManagerObject::TimerSet(int currLevel) {
    // Level 1 takes element 0. A level outside the table keeps the current value, and since
    // start() writes the text, a later call changes only the number.
    if (currLevel >= 1 && currLevel <= static_cast<int>(kTimerTable.size()))
        timer = kTimerTable[static_cast<std::size_t>(currLevel - 1)];
}

void UIManagerObject::reflect(eng::TypeRegistry& types) {
    types.add<UIManagerObject>("UIManagerObject")
        .field("UiCanvas", &UIManagerObject::UiCanvas)
        .field("ObjectivePanel", &UIManagerObject::ObjectivePanel)
        .field("objectiveText", &UIManagerObject::objectiveText)
        .field("ObjectiveText", &UIManagerObject::ObjectiveText)
        .field("pauseMenu", &UIManagerObject::pauseMenu)
        .field("levelCompleteMenu", &UIManagerObject::levelCompleteMenu)
        .field("levelFailMenu", &UIManagerObject::levelFailMenu)
        .field("ContinuePannel", &UIManagerObject::ContinuePannel)
        .field("Loading", &UIManagerObject::Loading)
        .field("DialogShow", &UIManagerObject::DialogShow)
        .field("AllCheckpointDialog", &UIManagerObject::AllCheckpointDialog)
        .field("timerText", &UIManagerObject::timerText)
        .field("timer", &UIManagerObject::timer)
        .field("controlPannel", &UIManagerObject::controlPannel)
        .field("isCareer", &UIManagerObject::isCareer)
        .field("levelCompleted", &UIManagerObject::levelCompleted)
        .op("ShowLevelCompleteAfter", &UIManagerObject::ShowLevelCompleteAfter)
        .op("ShowLevelComplete", &UIManagerObject::ShowLevelComplete)
        .op("HideLevelComplete", &UIManagerObject::HideLevelComplete)
        .op("ShowLevelFailAfter", &UIManagerObject::ShowLevelFailAfter)
        .op("LevelFail", &UIManagerObject::LevelFail)
        .op("Reset", &UIManagerObject::Reset)
        .op("ShowCheckpointDialog", &UIManagerObject::ShowCheckpointDialog)
        .op("ShowCustomDialog", &UIManagerObject::ShowCustomDialog)
        .op("HideCheckPointDialog", &UIManagerObject::HideCheckPointDialog)
        .op("DisableObjectivePanel", &UIManagerObject::DisableObjectivePanel)
        .op("ShowPauseMenu", &UIManagerObject::ShowPauseMenu)
        .op("HidePauseMenu", &UIManagerObject::HidePauseMenu)
        .op("ReplayButtonEvent", &UIManagerObject::ReplayButtonEvent)
        .op("RedirectHome", &UIManagerObject::RedirectHome)
        .op("RedirectToHome", &UIManagerObject::RedirectToHome)
        .op("ShowContinue", &UIManagerObject::ShowContinue)
        .op("HideContinue", &UIManagerObject::HideContinue)
        .op("TimerSet", &UIManagerObject::TimerSet)
        .op("PlayerSetsOff", &UIManagerObject::PlayerSetsOff);
}
