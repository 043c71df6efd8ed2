#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ui.hpp"

namespace eng { class TypeRegistry; }

// The menu canvas: restores the stored volume and quality, shows the balance and answers the
// menu's buttons (exit, store links, sound, settings, mode). A watched rewarded video pays
// through the live instance.
class MainMenuManager : public eng::Component {
public:
    static MainMenuManager* instance; // the menu that started last
    static constexpr int kVideoReward = 50;           // coins
    static constexpr float kRewardNoticeSeconds = 2.f; // game time
    static constexpr int kLowQuality = 1, kMediumQuality = 3, kHighQuality = 6;

    eng::ObjectRef soundOn;  // shown while muted: switches the sound back on
    eng::ObjectRef soundOff; // shown while the sound plays: mutes
    eng::ObjectRef ExitDialog;
    eng::ObjectRef settingPannel;
    eng::ObjectRef Modes;
    eng::ObjectRef q_low, q_medium, q_high;
    eng::ObjectRef rewarded; // its first child carries the notice text
    eng::ComponentRef<eng::Slider> volume_value;
    eng::ComponentRef<eng::Text> CoinText;
    eng::ComponentRef<eng::Text> ghostLabel; // the settings' ghost switch: "GHOST: ON", "GHOST: HOW-TO" or "GHOST: OFF"
    std::string moreGamesURL = "https://play.google.com/store/apps/developer?id=Skyshift+Games";
    std::string rateUsURL = "https://play.google.com/store/apps/details?id=com.skyshift.game";

    void QuitBtnEvent();
    void Yes();
    void No();
    void MoreGamesEvent();
    void RateUsButtonEvent();
    void MuteEvent();
    void UnMuteEvent();
    void ShowSettingsPanel();
    void BackfromSettingPannel();
    void ShowModeSelection();
    void FreeMode();
    void CareerMode();
    void SettingVolume(float value);
    void SetQuality(int value);
    void SwitchGhost(); // the ghost career levels show: the best ride's, the autopilot's, none
    void CloseAds(const std::string& panel); // the path of the object to hide
    void ClickSound();
    void RewardedToUser();
    void offitagain();

    void start() override;
    void onDestroy() override;

    static void reflect(eng::TypeRegistry& types);

private:
    void switchSoundChannels(bool on);
    void showBalance();
    void showGhostSetting();
    void markQuality(int quality); // the marker of this level only
    void openStorePage(const std::string& url, const char* field);
};
