/*
 * Runs the menu canvas: start applies the stored settings to the engine and the widgets, and the
 * handlers registered in reflect then answer the buttons. Volume and quality picks go both to the
 * engine, to take effect at once, and to PrefsManager, to be found at the next start. Balance and
 * ghost setting have no copy here; their labels are rewritten from the store after this class
 * changes them. The static instance is set by start and cleared when that same menu is destroyed.
 */
#include "frontend/MainMenuManager.hpp"
#include "core/SaturatingMath.hpp"

#include <sstream>

#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/redacted_url.hpp"
#include "frontend/ClickSound.hpp"

MainMenuManager* MainMenuManager::instance = nullptr;

void MainMenuManager::start() {
    instance = this;
    if (SoundManager::Instance) SoundManager::Instance->PlayAudio(SoundManager::Instance->menuSound);
    else log().warning("MainMenuManager: no SoundManager to play the menu music");
    const float volume = PrefsManager::GetSound();
    engine().setListenerVolume(volume);
    // Set without notifying, since this only displays the stored value; a change event could run a
    // handler such as SettingVolume and write the value straight back.
    if (require(volume_value, "volume_value")) volume_value->setValueWithoutNotify(volume);
    // Stops game time for the engine as a whole. No other handler here changes the scale, so
    // whatever needs game time to run afterwards has to raise it.
    engine().time().setTimeScale(0.f);
    // Until the player picks a level, the window's automatic choice stays in force.
    const bool picked = engine().prefs().hasKey(PrefsManager::gameQuality);
    const int quality = picked ? PrefsManager::GetGameQuality() : engine().quality().level();
    if (picked) engine().quality().setLevel(quality);
    showBalance();
    showGhostSetting();
    // These calls only switch a marker on, so the other markers keep the state the scene gave
    // them. A level other than 1, 3 or 6, which the automatic choice may be, lights none.
    if (quality == kLowQuality) show(q_low, "q_low", true);
    if (quality == kMediumQuality) show(q_medium, "q_medium", true);
    if (quality == kHighQuality) show(q_high, "q_high", true);
}

// Each marker gets its own comparison, so at most one stays on: 3 shows q_medium and hides the
// other two, while 4 hides all three.
void MainMenuManager::markQuality(int quality) {
    show(q_low, "q_low", quality == kLowQuality);
    show(q_medium, "q_medium", quality == kMediumQuality);
    show(q_high, "q_high", quality == kHighQuality);
}

// The comparison matters when a newer menu has started before the older one is destroyed: instance
// then points at the newer one and must survive.
void MainMenuManager::onDestroy() {
    // The instance stays registered after its scene is left; only a destroyed menu is forgotten,
    // so that nothing reaches freed memory through it.
    if (instance == this) instance = nullptr;
}

// The label does not follow the store by itself; call this after each change to the coins.
void MainMenuManager::showBalance() {
    if (require(CoinText, "CoinText")) CoinText->text = std::to_string(PrefsManager::GetCoinsValue());
}

void MainMenuManager::QuitBtnEvent() {
    show(ExitDialog, "ExitDialog", true);
    playClick();
}

void MainMenuManager::Yes() { engine().application().quit(); }

void MainMenuManager::No() {
    show(ExitDialog, "ExitDialog", false);
    playClick();
}

// The result of openURL decides between the two log lines. Both pass the address through
// redactedUrl first, and the error names the field and the object path so that the wrong scene
// value can be found.
void MainMenuManager::openStorePage(const std::string& url, const char* field) {
    if (engine().application().openURL(url)) log().info("opening " + eng::redactedUrl(url));
    else log().error(std::string("MainMenuManager.") + field + " on " + gameObject().path() + " is not a web address: '" + eng::redactedUrl(url) + "'");
}

void MainMenuManager::MoreGamesEvent() {
    playClick();
    openStorePage(moreGamesURL, "moreGamesURL");
}

void MainMenuManager::RateUsButtonEvent() {
    playClick();
    openStorePage(rateUsURL, "rateUsURL");
}

// Music is the source on the tagged object itself, effects the one on its first child, so the
// order of children matters. A missing source is skipped silently. Only the components are
// switched: the listener volume and the stored volume stay as they were, and the mute itself is
// not stored.
void MainMenuManager::switchSoundChannels(bool on) {
    eng::GameObject* sound = engine().findWithTag("SoundManager");
    if (!sound) return log().warning("MainMenuManager: no object tagged SoundManager to switch");
    if (auto* music = sound->getComponent<eng::AudioSource>()) music->setEnabled(on);
    if (eng::GameObject* effects = sound->child(0))
        if (auto* source = effects->getComponent<eng::AudioSource>()) source->setEnabled(on);
}

void MainMenuManager::MuteEvent() {
    switchSoundChannels(false);
    show(soundOn, "soundOn", true);
    show(soundOff, "soundOff", false);
}

void MainMenuManager::UnMuteEvent() {
    // The channels come back before the click is played, so that it does not fall into the muted
    // state.
    switchSoundChannels(true);
    show(soundOn, "soundOn", false);
    show(soundOff, "soundOff", true);
    playClick();
}

void MainMenuManager::ShowSettingsPanel() {
    show(settingPannel, "settingPannel", true);
    playClick();
}

void MainMenuManager::BackfromSettingPannel() {
    show(settingPannel, "settingPannel", false);
    playClick();
}

void MainMenuManager::ShowModeSelection() {
    show(Modes, "Modes", true);
    playClick();
}

void MainMenuManager::FreeMode() {
    playClick();
    show(Modes, "Modes", false);
    // The mode is kept as plain text, here "free" and in CareerMode "CareerMode"; code comparing
    // it must use the same spelling. Picking a mode loads no scene.
    PrefsManager::SetGameMode("free");
}

void MainMenuManager::CareerMode() {
    playClick();
    show(Modes, "Modes", false);
    PrefsManager::SetGameMode("CareerMode");
}

// The log line reads the volume back from the engine, so it shows what the engine accepted, while
// the store receives the argument unchanged.
void MainMenuManager::SettingVolume(float value) {
    engine().setListenerVolume(value);
    PrefsManager::SetSound(value);
    std::ostringstream line;
    line << "Audio listener Volume " << engine().listenerVolume();
    log().info(line.str());
}

// Once a pick is stored, start applies it in place of the automatic level. The value is not
// checked against the three known levels.
void MainMenuManager::SetQuality(int value) {
    PrefsManager::SetGameQuality(value);
    engine().quality().setLevel(value);
    markQuality(value); // the marker follows the pick at once
    playClick();
}

// The stored choice is the only state: it is read, replaced by the next one, and read again for
// the label. A new choice needs its own case here, or the switch would stop at it.
void MainMenuManager::SwitchGhost() {
    // Round the three: the best ride's, the autopilot's, none.
    switch (PrefsManager::GetGhost()) {
    case PrefsManager::kBestRideGhost: PrefsManager::SetGhost(PrefsManager::kAutopilotGhost); break;
    case PrefsManager::kAutopilotGhost: PrefsManager::SetGhost(PrefsManager::kNoGhost); break;
    case PrefsManager::kNoGhost: PrefsManager::SetGhost(PrefsManager::kBestRideGhost); break;
    }
    showGhostSetting();
}

void MainMenuManager::showGhostSetting() {
    if (!require(ghostLabel, "ghostLabel")) return;
    const PrefsManager::GhostChoice choice = PrefsManager::GetGhost();
    // Whatever is neither of the first two choices reads as off, so a new choice needs a branch
    // here too.
    ghostLabel->text = choice == PrefsManager::kBestRideGhost    ? "GHOST: ON"
                       : choice == PrefsManager::kAutopilotGhost ? "GHOST: HOW-TO"
                                                                 : "GHOST: OFF";
}

void MainMenuManager::CloseAds(const std::string& panel) {
    // The lookup goes through the whole engine, not this object's children. A wrong path is
    // logged, and the click still plays.
    if (eng::GameObject* object = engine().find(panel)) object->setActive(false);
    else log().error("MainMenuManager.CloseAds on " + gameObject().path() + ": no object " + panel);
    playClick();
}

void MainMenuManager::ClickSound() { playClick(); }

// Payment does not depend on the notice: a missing panel or text is reported, and the coins are
// added all the same.
void MainMenuManager::RewardedToUser() {
    if (require(rewarded, "rewarded")) {
        eng::GameObject* line = rewarded->child(0);
        // The conditional guards against a panel without children, as line is then null. The
        // wording is set before the panel is shown.
        if (auto* text = line ? line->getComponent<eng::Text>() : nullptr) text->text = "You are rewarded 50 Coins.";
        else reportMissing("rewarded child 0 Text");
        rewarded->setActive(true);
    }
    // A balance of 120 becomes 170; the saturating sum keeps a balance near the int limit from
    // overflowing.
    PrefsManager::SetCoinsValue(saturatingAdd(PrefsManager::GetCoinsValue(), kVideoReward));
    showBalance();
    invoke("offitagain", kRewardNoticeSeconds);
    log().info("CoinsRewarded");
}

// Called by name from RewardedToUser, so the op string in reflect has to stay the same as the one
// given to invoke there.
void MainMenuManager::offitagain() { show(rewarded, "rewarded", false); }

void MainMenuManager::reflect(eng::TypeRegistry& types) {
    types.add<MainMenuManager>("MainMenuManager")
        .field("soundOn", &MainMenuManager::soundOn)
        .field("soundOff", &MainMenuManager::soundOff)
        .field("ExitDialog", &MainMenuManager::ExitDialog)
        .field("settingPannel", &MainMenuManager::settingPannel)
        .field("Modes", &MainMenuManager::Modes)
        .field("q_low", &MainMenuManager::q_low)
        .field("q_medium", &MainMenuManager::q_medium)
        .field("q_high", &MainMenuManager::q_high)
        .field("rewarded", &MainMenuManager::rewarded)
        .field("volume_value", &MainMenuManager::volume_value)
        .field("CoinText", &MainMenuManager::CoinText)
        .field("ghostLabel", &MainMenuManager::ghostLabel)
        .field("moreGamesURL", &MainMenuManager::moreGamesURL)
        .field("rateUsURL", &MainMenuManager::rateUsURL)
        .op("QuitBtnEvent", &MainMenuManager::QuitBtnEvent)
        .op("Yes", &MainMenuManager::Yes)
        .op("No", &MainMenuManager::No)
        .op("MoreGamesEvent", &MainMenuManager::MoreGamesEvent)
        .op("RateUsButtonEvent", &MainMenuManager::RateUsButtonEvent)
        .op("MuteEvent", &MainMenuManager::MuteEvent)
        .op("UnMuteEvent", &MainMenuManager::UnMuteEvent)
        .op("ShowSettingsPanel", &MainMenuManager::ShowSettingsPanel)
        .op("BackfromSettingPannel", &MainMenuManager::BackfromSettingPannel)
        .op("ShowModeSelection", &MainMenuManager::ShowModeSelection)
        .op("FreeMode", &MainMenuManager::FreeMode)
        .op("CareerMode", &MainMenuManager::CareerMode)
        .op("SettingVolume", &MainMenuManager::SettingVolume)
        .op("SetQuality", &MainMenuManager::SetQuality)
        .op("SwitchGhost", &MainMenuManager::SwitchGhost)
        .op("CloseAds", &MainMenuManager::CloseAds)
        .op("ClickSound", &MainMenuManager::ClickSound)
        .op("RewardedToUser", &MainMenuManager::RewardedToUser)
        .op("offitagain", &MainMenuManager::offitagain);
}
