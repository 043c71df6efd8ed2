/*
 * Drives the vehicle selection menu: browsing, unlocking with coins, rewards and the way on to
 * level selection or loading. ShowDog is the centre: it switches models and panels, saves the
 * choice and sets the lock and Play controls from the ownership flags in PrefsManager.
 * selectedDogValue is the browsing position of the next and back buttons, while ActiveDog is the
 * vehicle shown last, which UnlockDog buys. The coin balance lives in the preferences, so labels
 * are refreshed after each change.
 */
#include "frontend/DogSelectionManager.hpp"
#include "core/SaturatingMath.hpp"

#include <cstring>

#include "core/PrefsManager.hpp"
#include "engine/engine.hpp"
#include "frontend/ClickSound.hpp"
#include "frontend/LoadingScreen.hpp"

namespace {
using Getter = int (*)();
using Setter = void (*)(int);

// The ownership flag of vehicle v (1 to 10); vehicles 4 and 5 share "playerFour".
struct Flag {
    // Preference name behind the flag; UnlockDog compares it by content to find vehicles that
    // share one.
    const char* key;
    Getter get;
    Setter set;
};
// Indexed by vehicle number. Entry 0 only fills the place of vehicle 0, and its null pointers must
// not be called or compared, so users check hasFlag or start at 1.
const Flag kFlags[] = {
    {nullptr, nullptr, nullptr},
    {PrefsManager::playerOne, PrefsManager::GetPlayerOneState, PrefsManager::SetPlayerOneState},
    {PrefsManager::playerTwo, PrefsManager::GetPlayerTwoState, PrefsManager::SetPlayerTwoState},
    {PrefsManager::playerThree, PrefsManager::GetPlayerThreeState, PrefsManager::SetPlayerThreeState},
    {PrefsManager::playerFour, PrefsManager::GetPlayerFourState, PrefsManager::SetPlayerFourState},
    {PrefsManager::playerFive, PrefsManager::GetPlayerFiveState, PrefsManager::SetPlayerFiveState},
    {PrefsManager::playerSix, PrefsManager::GetPlayerSixState, PrefsManager::SetPlayerSixState},
    {PrefsManager::playerSeven, PrefsManager::GetPlayerSevenState, PrefsManager::SetPlayerSevenState},
    {PrefsManager::playerEight, PrefsManager::GetPlayerEightState, PrefsManager::SetPlayerEightState},
    {PrefsManager::playerNine, PrefsManager::GetPlayerNineState, PrefsManager::SetPlayerNineState},
    {PrefsManager::playerTen, PrefsManager::GetPlayerTenState, PrefsManager::SetPlayerTenState},
};
bool hasFlag(int v) { return v >= 1 && v <= 10; }

// Vehicle 0 and indices outside 1 to 10 count as owned; 9 and 10 both read "playerNine".
bool owned(int v) {
    if (!hasFlag(v)) return true;
    return (v == 10 ? PrefsManager::GetPlayerNineState() : kFlags[v].get()) != 0;
}
} // namespace

// A bad index or an empty slot is reported and skipped, so one gap in the scene data does not stop
// ShowDog from handling the remaining entries.
void DogSelectionManager::showEntry(const std::vector<eng::ObjectRef>& list, const char* field, int index, bool visible) {
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= list.size() || !list[i]) return reportMissing(std::string(field) + "[" + std::to_string(index) + "]");
    list[i]->setActive(visible);
}

void DogSelectionManager::showBalance(const eng::ComponentRef<eng::Text>& text, const char* field) {
    if (require(text, field)) text->text = std::to_string(PrefsManager::GetCoinsValue());
}

void DogSelectionManager::hideLockOverlay(int vehicle) {
    // A negative number becomes a huge index here and so fails the size test below.
    const auto i = static_cast<std::size_t>(vehicle);
    eng::GameObject* panel = i < selectedDogPanel.size() ? selectedDogPanel[i].get() : nullptr;
    // The lock overlay has to be the first child of each vehicle panel; another child put before
    // it would be hidden instead.
    eng::GameObject* overlay = panel ? panel->child(0) : nullptr;
    if (!overlay) return reportMissing("selectedDogPanel[" + std::to_string(vehicle) + "] lock overlay");
    overlay->setActive(false);
}

void DogSelectionManager::start() {
    showBalance(coinText, "coinText");
    CheckPanel();
    show(nextBtn, "nextBtn", true);
    show(backBtn, "backBtn", false);
    engine().time().setTimeScale(1.f);
}

void DogSelectionManager::CheckPanel() {
    // Starts at 1 because vehicle 0 has no getter. kVehicleCount must not exceed 11, the number of
    // entries in kFlags.
    for (int v = 1; v < kVehicleCount; ++v) {
        if (kFlags[v].get() != 1) continue;
        hideLockOverlay(v);
        show(lockSprite, "lockSprite", false);
    }
}

void DogSelectionManager::RedirectToDogSelection() {
    playClick();
    show(dogSelectionCanvas, "dogSelectionCanvas", true);
    show(menuCanvas, "menuCanvas", false);
    ShowDog(0);
    // ShowDog sets only ActiveDog, so the browsing position is reset here; otherwise the next
    // button would go on from the old place.
    selectedDogValue = 0;
    show(nextBtn, "nextBtn", true);
    show(backBtn, "backBtn", false);
}

// Expects an index into both lists; an index outside them is reported and leaves no model or panel
// visible.
void DogSelectionManager::ShowDog(int v) {
    ActiveDog = v;
    const bool isOwned = owned(v);
    show(lockSprite, "lockSprite", !isOwned);
    show(Play, "Play", isOwned);
    // Hides everything before showing one entry, so the result does not depend on what was visible
    // before.
    for (int i = 0; i < kVehicleCount; ++i) {
        showEntry(selectedDogArray, "selectedDogArray", i, false);
        showEntry(selectedDogPanel, "selectedDogPanel", i, false);
    }
    // Saved while browsing, so the stored choice follows the vehicle on screen; Play stays hidden
    // for a locked one.
    PrefsManager::SetSelectedPlayerValue(v);
    showEntry(selectedDogArray, "selectedDogArray", v, true);
    if (perviousObject) engine().destroy(*perviousObject);
    showEntry(selectedDogPanel, "selectedDogPanel", v, true);
}

void DogSelectionManager::OnNextPressed() {
    playClick();
    // The last position is kVehicleCount - 1. One step is still allowed from kVehicleCount - 2,
    // and that step hides nextBtn.
    if (selectedDogValue > kVehicleCount - 2) return;
    ShowDog(++selectedDogValue);
    show(nextBtn, "nextBtn", selectedDogValue != kVehicleCount - 1);
    show(backBtn, "backBtn", true);
}

void DogSelectionManager::OnBackPressed() {
    playClick();
    // Position 0 is the first, so nothing moves there. A step from 1 to 0 hides backBtn, and any
    // other step keeps it.
    if (selectedDogValue < 1) return;
    ShowDog(--selectedDogValue);
    if (selectedDogValue != 0) {
        log().info("Called" + std::to_string(selectedDogValue));
        show(backBtn, "backBtn", true);
    } else {
        show(backBtn, "backBtn", false);
    }
    show(nextBtn, "nextBtn", true);
}

// The price comes from the caller. A balance equal to it is enough: 500 coins at a price of 500
// unlock the vehicle and leave 0.
void DogSelectionManager::UnlockDog(int price) {
    playClick();
    const int balance = PrefsManager::GetCoinsValue();
    // Vehicle 0 has no flag to set, so it ends in the same notice as a low balance; the test also
    // keeps the null entry of kFlags from being used below.
    if (balance < price || !hasFlag(ActiveDog)) {
        show(notCash, "notCash", true);
        // The method is given by name, which must match the operation registered in reflect.
        invoke("OffNoCash", kNoticeSeconds);
        return;
    }
    kFlags[ActiveDog].set(1);
    // Every vehicle that reads the flag just written is owned now (4 and 5 share one), so each
    // of their lock overlays, and the unlock button inside it, goes away.
    for (int v = 1; v < kVehicleCount; ++v)
        if (v == ActiveDog || std::strcmp(kFlags[v].key, kFlags[ActiveDog].key) == 0) hideLockOverlay(v);
    // Must come before Success_purchase, which reads the balance back to refresh the coin label.
    PrefsManager::SetCoinsValue(balance - price);
    Success_purchase();
}

void DogSelectionManager::showNotice(const std::string& text) {
    if (!require(successPannel, "successPannel")) return;
    successPannel->setActive(true);
    // Scheduled before the label is looked up, so a panel without a Text still closes by itself.
    invoke("Offsuccess", kNoticeSeconds);
    if (auto* label = successPannel->getComponentInChildren<eng::Text>(true)) label->text = text;
    else reportMissing("successPannel Text");
}

// Only updates the screen; flag and balance are already written when UnlockDog calls it. It is
// also registered as an operation, and run that way it unlocks nothing.
void DogSelectionManager::Success_purchase() {
    showNotice("      You have successfully Unlock Car.");
    show(lockSprite, "lockSprite", false);
    show(Play, "Play", true);
    showBalance(coinText, "coinText");
}

void DogSelectionManager::GiveVideoReward() {
    playClick();
    PrefsManager::SetCoinsValue(saturatingAdd(PrefsManager::GetCoinsValue(), kVideoReward));
    // The amount is spelled out in the text, so it has to be changed together with kVideoReward.
    showNotice("    You are rewarded 500 coins.");
    showBalance(coinText, "coinText");
}

void DogSelectionManager::OffNoCash() { show(notCash, "notCash", false); }

void DogSelectionManager::Offsuccess() { show(successPannel, "successPannel", false); }

void DogSelectionManager::BackToMainCanvas() {
    playClick();
    show(dogSelectionCanvas, "dogSelectionCanvas", false);
    show(menuCanvas, "menuCanvas", true);
}

void DogSelectionManager::Ps_PlayEvent() {
    playClick();
    // Free mode skips level selection and starts loading at once; the other modes refresh the coin
    // label of the level screen and go on to SelectDogPlay.
    if (PrefsManager::GetGameMode() == "free") return loadBehind(*this, Ps_Loading, "Ps_Loading", "For AI Testing");
    showBalance(ls_cointext, "ls_cointext");
    SelectDogPlay();
}

void DogSelectionManager::SelectDogPlay() {
    playClick();
    bool ownsAny = false;
    // Covers vehicles 1 to 10, those that have a flag, and stops calling getters once one reads 1.
    for (int v = 1; v <= 10; ++v) ownsAny = ownsAny || kFlags[v].get() == 1;
    if (!ownsAny && ActiveDog == 1) show(lockSprite, "lockSprite", false);
    show(levelSelectionCanvas, "levelSelectionCanvas", true);
}

void DogSelectionManager::SetLevelValue(int level) {
    playClick();
    // Stored before loading starts, so the chosen level is already in the preferences when the
    // next scene comes up.
    PrefsManager::SetCurrentLevel(level);
    LoadGamePlay();
}

void DogSelectionManager::LoadGamePlay() { loadBehind(*this, LOADING, "LOADING", "For AI Testing"); }

void DogSelectionManager::BackFromLevelScreen() {
    playClick();
    show(levelSelectionCanvas, "levelSelectionCanvas", false);
    show(dogSelectionCanvas, "dogSelectionCanvas", true);
}

void DogSelectionManager::reflect(eng::TypeRegistry& types) {
    using D = DogSelectionManager;
    // Offers fields and operations to scene data by name. OffNoCash and Offsuccess are listed as
    // well, since the notices schedule them by name.
    types.add<D>("DogSelectionManager")
        .order(kExecutionOrder)
        .field("selectedDogArray", &D::selectedDogArray)
        .field("selectedDogPanel", &D::selectedDogPanel)
        .field("nextBtn", &D::nextBtn)
        .field("backBtn", &D::backBtn)
        .field("menuCanvas", &D::menuCanvas)
        .field("dogSelectionCanvas", &D::dogSelectionCanvas)
        .field("levelSelectionCanvas", &D::levelSelectionCanvas)
        .field("lockSprite", &D::lockSprite)
        .field("Play", &D::Play)
        .field("notCash", &D::notCash)
        .field("successPannel", &D::successPannel)
        .field("coinText", &D::coinText)
        .field("perviousObject", &D::perviousObject)
        .field("LOADING", &D::LOADING)
        .field("Ps_Loading", &D::Ps_Loading)
        .field("ls_cointext", &D::ls_cointext)
        .field("selectedDogValue", &D::selectedDogValue)
        .field("ActiveDog", &D::ActiveDog)
        .op("RedirectToDogSelection", &D::RedirectToDogSelection)
        .op("OnNextPressed", &D::OnNextPressed)
        .op("OnBackPressed", &D::OnBackPressed)
        .op("UnlockDog", &D::UnlockDog)
        .op("BackToMainCanvas", &D::BackToMainCanvas)
        .op("GiveVideoReward", &D::GiveVideoReward)
        .op("OffNoCash", &D::OffNoCash)
        .op("Offsuccess", &D::Offsuccess)
        .op("ShowDog", &D::ShowDog)
        .op("CheckPanel", &D::CheckPanel)
        .op("Success_purchase", &D::Success_purchase)
        .op("Ps_PlayEvent", &D::Ps_PlayEvent)
        .op("SelectDogPlay", &D::SelectDogPlay)
        .op("SetLevelValue", &D::SetLevelValue)
        .op("LoadGamePlay", &D::LoadGamePlay)
        .op("BackFromLevelScreen", &D::BackFromLevelScreen);
}
