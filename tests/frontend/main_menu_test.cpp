// The menu canvas: settings restored when the menu opens, the settings panel, sound, the
// exit dialog, the store links, the mode choice and the rewarded-video payment.
#include <gtest/gtest.h>

#include "core/SoundManager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "frontend/MainMenuManager.hpp"
#include "menu_world.hpp"

namespace {

// Opens the menu over chosen stored preferences, clicks its buttons by path and checks both what
// is shown and what was stored or applied in the engine. The fixture does not open the menu
// itself, because opening is when stored quality, volume and coins are read; each test writes its
// preferences first and then calls open. Settings changed afterwards are expected to take effect
// at once, while key binding rows are read after a further frame.
const std::string kMarkers[] = {"/MenuCanvas/SettingsPanel/Low/Selected", "/MenuCanvas/SettingsPanel/Medium/Selected",
                                "/MenuCanvas/SettingsPanel/High/Selected"};

class MainMenuTest : public ::testing::Test {
protected:
    eng::Engine& engine() { return menu.world.engine(); }
    eng::Slider& volume() { return menu.world.component<eng::Slider>("/MenuCanvas/SettingsPanel/Volume"); }
    // The index follows kMarkers: 0 is Low, 1 Medium, 2 High. It reads the marker's own flag, so
    // it can be checked without opening the settings panel.
    bool markerOn(int i) { return menu.world.object(kMarkers[i]).activeSelf(); }
    // Muting is seen in the enabled flag of the source, whatever clip it holds.
    bool channelOn(const std::string& path) { return menu.world.component<eng::AudioSource>(path).enabled(); }

    test::MenuWorld menu;
};

struct OpeningCase {
    const char* name;
    int storedQuality; // 0: nothing stored
    int appliedLevel;
    int marker; // -1: none
};

class MenuOpeningTest : public MainMenuTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MenuOpeningTest, AppliesTheStoredQualityAndShowsItsMarker) {
    const OpeningCase& c = GetParam();
    // Zero writes nothing, so the menu meets a missing key and not a stored zero.
    if (c.storedQuality) PrefsManager::SetGameQuality(c.storedQuality);
    menu.open();
    EXPECT_EQ(engine().quality().level(), c.appliedLevel);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(markerOn(i), i == c.marker) << kMarkers[i];
}

// Stored quality numbers are not marker indexes: 3 is Medium with marker 1, and nothing stored
// applies level 6 with marker 2. Level 4 is applied as it stands although no marker belongs to it.
INSTANTIATE_TEST_SUITE_P(MainMenu, MenuOpeningTest,
                         ::testing::Values(OpeningCase{"FreshInstall", 0, 6, 2}, OpeningCase{"Low", 1, 1, 0},
                                           OpeningCase{"Medium", 3, 3, 1}, OpeningCase{"Unmarked", 4, 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, FreshInstallOpensAtFullVolumeInFreeRideWithTheMenuMusicAndBalance) {
    PrefsManager::SetCoinsValue(1234);
    menu.open();
    EXPECT_FLOAT_EQ(volume().value(), 1.f);
    EXPECT_FLOAT_EQ(engine().listenerVolume(), 1.f);
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");
    EXPECT_EQ(menu.text("/MenuCanvas/Coins/Value"), "1234");
    const auto& music = menu.world.component<eng::AudioSource>("/Sound");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, menu.world.component<SoundManager>("/Sound").menuSound);
}

TEST_F(MainMenuTest, TheVolumeSliderSetsTheListenerStoresTheValueAndLogsIt) {
    PrefsManager::SetSound(0.8f);
    menu.open();
    EXPECT_FLOAT_EQ(volume().value(), 0.8f);
    EXPECT_FLOAT_EQ(engine().listenerVolume(), 0.8f);
    // Setting the value in code runs the same binding as a drag, so the listener, the stored value
    // and the log all follow from this one call.
    volume().setValue(0.f);
    EXPECT_FLOAT_EQ(engine().listenerVolume(), 0.f);
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.f);
    EXPECT_TRUE(menu.logged("Audio listener Volume 0"));
    volume().setValue(0.35f);
    EXPECT_TRUE(menu.logged("Audio listener Volume 0.35"));
}

TEST_F(MainMenuTest, AQualityButtonStoresAppliesAndMovesTheMarkerAtOnce) {
    menu.open();
    ASSERT_TRUE(menu.click("/MenuCanvas/Settings"));
    EXPECT_TRUE(menu.shown("/MenuCanvas/SettingsPanel"));
    // Taken before the click, since the check is that the revision grows and not that it has a
    // certain value.
    const auto before = engine().quality().revision();
    ASSERT_TRUE(menu.click("/MenuCanvas/SettingsPanel/Medium"));
    EXPECT_EQ(PrefsManager::GetGameQuality(), 3);
    EXPECT_EQ(engine().quality().level(), 3);
    EXPECT_EQ(engine().quality().current().name, "Medium");
    EXPECT_GT(engine().quality().revision(), before);
    EXPECT_FALSE(markerOn(2));
    EXPECT_TRUE(markerOn(1));
    EXPECT_FALSE(markerOn(0));
    ASSERT_TRUE(menu.click("/MenuCanvas/SettingsPanel/Low"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(markerOn(i), i == 0) << kMarkers[i];
    ASSERT_TRUE(menu.click("/MenuCanvas/SettingsPanel/Back"));
    EXPECT_FALSE(menu.shown("/MenuCanvas/SettingsPanel"));
}

TEST_F(MainMenuTest, MuteSwitchesBothChannelsOffAndSwapsTheButtonsWithoutStoringAnything) {
    PrefsManager::SetSound(0.5f);
    menu.open();
    // The button shown is named for what it does: SoundOff is visible while sound is on, and
    // pressing it puts SoundOn in its place.
    ASSERT_TRUE(menu.click("/MenuCanvas/SoundOff"));
    EXPECT_FALSE(channelOn("/Sound"));
    EXPECT_FALSE(channelOn("/Sound/Effects"));
    EXPECT_TRUE(menu.shown("/MenuCanvas/SoundOn"));
    EXPECT_FALSE(menu.shown("/MenuCanvas/SoundOff"));
    // Muting leaves the stored volume alone, so the chosen 0.5 is not lost.
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.5f);
    ASSERT_TRUE(menu.click("/MenuCanvas/SoundOn"));
    EXPECT_TRUE(channelOn("/Sound"));
    EXPECT_TRUE(channelOn("/Sound/Effects"));
    EXPECT_TRUE(menu.shown("/MenuCanvas/SoundOff"));
    EXPECT_EQ(menu.world.component<eng::AudioSource>("/Sound/Effects").clip,
              menu.world.component<SoundManager>("/Sound").click);
}

TEST_F(MainMenuTest, QuitAsksFirstAndOnlyYesQuits) {
    menu.open();
    ASSERT_TRUE(menu.click("/MenuCanvas/Quit"));
    EXPECT_TRUE(menu.shown("/MenuCanvas/ExitDialog"));
    ASSERT_TRUE(menu.click("/MenuCanvas/ExitDialog/No"));
    EXPECT_FALSE(menu.shown("/MenuCanvas/ExitDialog"));
    // Answering No must leave no quit request behind, otherwise the later check after Yes would
    // prove nothing.
    EXPECT_FALSE(engine().application().quitRequested());
    ASSERT_TRUE(menu.click("/MenuCanvas/Quit"));
    ASSERT_TRUE(menu.click("/MenuCanvas/ExitDialog/Yes"));
    EXPECT_TRUE(engine().application().quitRequested());
}

TEST_F(MainMenuTest, StoreLinksOpenTheirAddressesAndAnythingButAWebAddressIsRefused) {
    menu.open();
    auto& manager = menu.world.component<MainMenuManager>("/MenuCanvas");
    ASSERT_TRUE(menu.click("/MenuCanvas/MoreGames"));
    ASSERT_TRUE(menu.click("/MenuCanvas/RateUs"));
    // Compared with the manager's own fields, in the order the buttons were clicked.
    EXPECT_EQ(engine().application().openedURLs(), (std::vector<std::string>{manager.moreGamesURL, manager.rateUsURL}));
    manager.rateUsURL = "file:///etc/passwd";
    // Called directly after the field is changed. The list must stay at two entries, and the
    // refusal is logged with the field and object to correct.
    manager.RateUsButtonEvent();
    EXPECT_EQ(engine().application().openedURLs().size(), 2u);
    EXPECT_TRUE(menu.world.log().contains("rateUsURL on /MenuCanvas is not a web address"));
}

TEST_F(MainMenuTest, TheModeButtonsStoreTheModeAndCloseThePanel) {
    menu.open();
    ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
    EXPECT_TRUE(menu.shown("/MenuCanvas/Modes"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Modes/Close"));
    EXPECT_FALSE(menu.shown("/MenuCanvas/Modes"));
    // Looks for the key itself, because GetGameMode answers "free" even when nothing is stored and
    // could not show that closing the panel made no choice.
    EXPECT_FALSE(engine().prefs().hasKey(PrefsManager::gameMode));
    ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Modes/Career"));
    EXPECT_EQ(PrefsManager::GetGameMode(), "CareerMode");
    // Choosing a mode leads on to the showroom, so the test goes back to the menu before choosing
    // the other one.
    ASSERT_TRUE(menu.click("/ShowroomCanvas/Home"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Modes/FreeRide"));
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");
    // Reads the panel's own flag, so a hidden parent cannot make an open panel look closed.
    EXPECT_FALSE(menu.world.object("/MenuCanvas/Modes").activeSelf());
}

TEST_F(MainMenuTest, EachRewardedVideoPaysFiftyWithANoticeThatGoesAfterTwoSeconds) {
    PrefsManager::SetCoinsValue(20);
    menu.open();
    // Fatal on purpose: the calls below go through this pointer.
    ASSERT_EQ(MainMenuManager::instance, &menu.world.component<MainMenuManager>("/MenuCanvas"));
    MainMenuManager::instance->RewardedToUser();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 70);
    EXPECT_EQ(menu.text("/MenuCanvas/Coins/Value"), "70");
    EXPECT_EQ(menu.text("/MenuCanvas/Rewarded/Text"), "You are rewarded 50 Coins.");
    EXPECT_TRUE(menu.logged("CoinsRewarded"));
    // Just past the two seconds the notice stays up.
    menu.world.seconds(2.1);
    EXPECT_FALSE(menu.shown("/MenuCanvas/Rewarded"));
    // A second reward after the notice has gone pays again in full: 20 + 50 + 50 = 120.
    MainMenuManager::instance->RewardedToUser();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 120);
}

} // namespace

TEST_F(MainMenuTest, ResetToDefaultsOnTheControlsScreenRestoresEveryBinding) {
    // Stored before the menu opens, to stand for a player's earlier changes to a key, a pad button
    // and a second action.
    engine().prefs().setString("keys.fly", "G");
    engine().prefs().setString("pad.fly", "b");
    engine().prefs().setString("keys.pause", "Q");
    menu.open();
    ASSERT_TRUE(menu.click("/PromoPanel/Close"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Settings"));
    ASSERT_TRUE(menu.click("/MenuCanvas/SettingsPanel/Controls"));
    menu.world.frames(1);
    // Keyboard keys stand left of the bar and pad buttons right of it; the stored "b" is shown as
    // a capital.
    EXPECT_EQ(menu.text("/MenuCanvas/Controls/Rows/fly/Keys"), "G   |   B");
    ASSERT_TRUE(menu.click("/MenuCanvas/Controls/Reset"));
    menu.world.frames(1);
    // Reset removes the stored keys instead of writing the defaults into them, so the rows below
    // show what applies when nothing is stored.
    for (const char* key : {"keys.fly", "pad.fly", "keys.pause"}) EXPECT_FALSE(engine().prefs().hasKey(key)) << key;
    EXPECT_EQ(menu.text("/MenuCanvas/Controls/Rows/fly/Keys"), "Space, F   |   A");
    EXPECT_EQ(menu.text("/MenuCanvas/Controls/Rows/pause/Keys"), "Escape, P   |   Start");
    EXPECT_TRUE(menu.shown("/MenuCanvas/Controls")) << "the screen stays for another change";
}
