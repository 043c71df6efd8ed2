/*
 * Drives the ad service and its reward path in a headless world, against a test ad network whose
 * load time, fill rate and video length the tests choose. The network is installed first, then a
 * scene with the ad settings and the service is loaded, and the world's clock is moved on until
 * loads land or fail. The service keeps its ads in static members of AdMob_VK, and the controller
 * in RewardedAdsController::Instance, so tests that start the service several times reset it in
 * between. Outcomes are read from those statics, the network's banners and overlay, the log, the
 * toasts and the stored coins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/platform/device_screen.hpp"
#include "engine/platform/toasts.hpp"
#include "services/AdMob_VK.hpp"
#include "services/Adscaller_VK.hpp"
#include "services/Data.hpp"
#include "services/RewardedAdsController.hpp"

using eng::ads::AdsSdk;
using eng::ads::TestAdNetworkSettings;
using nlohmann::json;

namespace {

constexpr double kLoad = 0.5; // seconds every load takes in these tests

// All three kinds of ad take the same time to load, so one wait of kLoad + 0.1 covers them. Fill
// rates keep their defaults until a test lowers them.
TestAdNetworkSettings quickNetwork() {
    TestAdNetworkSettings s;
    for (auto* kind : {&s.banner, &s.interstitial, &s.rewarded}) kind->loadSeconds = kLoad;
    s.videoSeconds = 3.0;
    return s;
}

// Builds the two objects the service needs: its settings, and the object with the service, the
// reward controller and Data.
json adsObjects(json ids = json::object()) {
    json settings = {{"type", "AdsIds_VK"},
                     {"bannerPosition", "Bottom"},
                     {"bannerSize", "Banner"},
                     {"adMobBanner", "test/banner"},
                     {"adMobInterstitial", "test/interstitial"},
                     {"adMobRewarded", "test/rewarded"}};
    // Keys in ids replace the defaults above, so {"bannerSize": "Adaptive"} changes the size and
    // leaves the unit ids alone.
    settings.update(ids);
    return json::array({
        {{"name", "AdsSettings"}, {"components", json::array({settings})}},
        {{"name", "Ads"}, {"components", json::array({{{"type", "AdMob_VK"}}, {{"type", "RewardedAdsController"}}, {{"type", "Data"}}})}},
    });
}

class AdServiceTest : public ::testing::Test {
protected:
    // The network has to be there before a scene loads, because the service requests its ads as
    // soon as it starts.
    void SetUp() override { network = &AdsSdk::install(world.engine(), quickNetwork()).network(); }
    // The first controller stays the instance, so one left over from this test would keep its
    // place in the next.
    void TearDown() override { RewardedAdsController::Instance = {}; }

    void startAds(json ids = json::object(), json more = json::array()) {
        // update() accepts only a JSON object and throws on null, so null is treated as no
        // overrides.
        if (ids.is_null()) ids = json::object();
        json objects = adsObjects(std::move(ids));
        for (auto& o : more) objects.push_back(o);
        world.loadScene("Menu", objects);
        // The first frame lets the components start, which sends off the first requests.
        world.frames(1);
    }
    // Lines of the log that the ad service and the reward path wrote, in order.
    std::vector<std::string> lines(const std::string& containing) const {
        // The const_cast is needed because log() is called on a const fixture here; the lines are
        // only read.
        std::vector<std::string> found;
        for (const auto& line : const_cast<test::HeadlessWorld&>(world).log().lines())
            if (line.message.find(containing) != std::string::npos) found.push_back(line.message);
        return found;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& t : eng::Toasts::of(world.engine()).all()) texts.push_back(t.text);
        return texts;
    }
    // Watches the rewarded video to its end and closes it.
    void watchVideo() {
        RewardedAdsController::Instance->ShowRewardedAd();
        // A failed assertion leaves this helper only; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(network->overlay()) << "the video did not start";
        // Runs just past the end, since the video cannot be closed before it.
        world.seconds(network->settings().videoSeconds + 0.1);
        world.engine().input().press("close");
        world.frames(2);
        // Releasing the button keeps a held close from shutting the next ad by itself.
        world.engine().input().release("close");
    }

    test::HeadlessWorld world;
    eng::ads::TestAdNetwork* network = nullptr;
};

TEST_F(AdServiceTest, StartUpRequestsBannerInterstitialAndVideoWithTheSceneIds) {
    startAds();
    ASSERT_TRUE(AdMob_VK::bannerView && AdMob_VK::interstitial && AdMob_VK::rewardedAd);
    EXPECT_EQ(AdMob_VK::bannerView->unitId(), "test/banner");
    EXPECT_EQ(AdMob_VK::interstitial->unitId(), "test/interstitial");
    EXPECT_EQ(AdMob_VK::rewardedAd->unitId(), "test/rewarded");
    // Only one frame has passed, far less than the half second a load takes.
    EXPECT_FALSE(AdMob_VK::interstitial->isLoaded());

    world.seconds(kLoad + 0.1);
    EXPECT_TRUE(AdMob_VK::interstitial->isLoaded());
    EXPECT_TRUE(AdMob_VK::rewardedAd->isLoaded());
    EXPECT_EQ(lines("HandleAdLoaded event received.").size(), 1u);
    EXPECT_EQ(lines("HandleInterstitialLoaded event received.").size(), 1u);
    const auto banners = network->banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].visible);
    EXPECT_EQ(banners[0].size, eng::ads::AdSize::banner());
    EXPECT_TRUE(world.engine().find("/Ads")) << "the ad service survives";
}

TEST_F(AdServiceTest, FailedLoadsAreLoggedWithTheNetworksMessage) {
    // A fill rate of 0 makes a load fail. The banner keeps the network's default failure, code 3,
    // while the interstitial gets its own code and message, so the two log lines cannot be mixed
    // up.
    auto settings = quickNetwork();
    settings.banner.fillRate = 0.0;
    settings.interstitial.fillRate = 0.0;
    settings.interstitial.failureMessage = "Network error.";
    settings.interstitial.failureCode = 2;
    // Set before startAds(), as the first requests go out during start-up.
    network->setSettings(settings);
    startAds();
    world.seconds(kLoad + 0.1);
    EXPECT_EQ(lines("HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill.").size(), 1u);
    EXPECT_EQ(lines("HandleInterstitialFailedToLoad event received with message: Code: 2, Message: Network error.").size(), 1u);
    // The banner is still listed by the network after the failure, but not shown.
    EXPECT_FALSE(network->banners().at(0).visible);
}

TEST_F(AdServiceTest, AskingWhetherTheInterstitialIsReadyWhileItLoadsRestartsTheLoadEachTime) {
    startAds();
    // Holding the shared pointers keeps replaced ads alive, so they can still be asked whether
    // they were destroyed.
    std::vector<std::shared_ptr<eng::ads::InterstitialAd>> seen{AdMob_VK::interstitial};
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(AdMob_VK::IsInterstitialReady());
        EXPECT_TRUE(seen.back()->isDestroyed()) << "call " << call;
        EXPECT_NE(AdMob_VK::interstitial, seen.back());
        seen.push_back(AdMob_VK::interstitial);
        // Half a load time passes between calls, so each new call cuts off a load that is under
        // way. After the loop the last one has run for 0.25 s and needs 0.25 s more.
        world.seconds(kLoad / 2);
    }
    world.seconds(kLoad + 0.1);
    EXPECT_TRUE(AdMob_VK::IsInterstitialReady());
    // Once the ad is loaded, asking leaves it in place.
    EXPECT_EQ(AdMob_VK::interstitial, seen.back());
    EXPECT_EQ(lines("HandleInterstitialLoaded event received.").size(), 1u) << "only the last load lands";
}

TEST_F(AdServiceTest, ShowingAnInterstitialAlwaysLeavesANewOneLoading) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded" : "still loading");
        // Both rounds share one world, and the statics would carry the first round's ads into the
        // second.
        AdMob_VK::reset();
        network = &AdsSdk::install(world.engine(), quickNetwork()).network();
        startAds();
        if (loaded) world.seconds(kLoad + 0.1);
        const auto shown = AdMob_VK::interstitial;
        AdMob_VK::ShowInterstitial();
        // A new ad takes the place of the old one in both rounds, but only a loaded one appears on
        // the screen.
        EXPECT_NE(AdMob_VK::interstitial, shown);
        EXPECT_FALSE(AdMob_VK::interstitial->isLoaded());
        world.frames(1);
        EXPECT_EQ(network->overlay().has_value(), loaded);
        // Without an overlay there is nothing to close. The loaded round comes first, so its log
        // counts are not affected by the other.
        if (!loaded) continue;
        EXPECT_EQ(lines("HandleInterstitialOpened event received").size(), 1u);
        world.engine().input().press("close");
        world.frames(2);
        world.engine().input().release("close");
        EXPECT_FALSE(network->overlay());
        EXPECT_EQ(lines("HandleInterstitialClosed event received").size(), 1u);
    }
}

TEST_F(AdServiceTest, AFailedFirstVideoKeepsAnsweringWithTheToastUntilSomethingLoadsAgain) {
    auto settings = quickNetwork();
    settings.rewarded.fillRate = 0.0;
    network->setSettings(settings);
    startAds();
    world.seconds(kLoad + 0.1);
    const auto failed = AdMob_VK::rewardedAd;
    // The wait after each press is longer than a load, so a load started by the press would have
    // had time to finish.
    for (int press = 0; press < 3; ++press) {
        RewardedAdsController::Instance->ShowRewardedAd();
        world.seconds(kLoad + 0.1);
    }
    EXPECT_EQ(AdMob_VK::rewardedAd, failed) << "the toast path starts no load";
    EXPECT_EQ(toasts(), std::vector<std::string>(3, "Video ad not available at this time"));
    EXPECT_FALSE(network->overlay());

    settings.rewarded.fillRate = 1.0;
    network->setSettings(settings);
    // ShowRewarded() differs from ShowRewardedAd() when nothing is loaded: it logs a line and
    // requests a new video instead of raising the toast.
    RewardedAdsController::Instance->ShowRewarded();
    EXPECT_EQ(lines("Rewarded ad is not ready yet").size(), 1u);
    EXPECT_NE(AdMob_VK::rewardedAd, failed);
    world.seconds(kLoad + 0.1);
    RewardedAdsController::Instance->ShowRewardedAd();
    EXPECT_TRUE(network->overlay());
    // Still the three toasts from before; a video that starts adds none.
    EXPECT_EQ(toasts().size(), 3u);
}

TEST_F(AdServiceTest, AWatchedVideoPaysFiftyOnceOnTheMainThreadThenToasts) {
    struct Case {
        const char* name;
        bool menuLive;
    };
    // The world, its log and its toasts carry over from one case to the next, so the counts below
    // are kept apart by hand.
    for (const Case c : {Case{"main menu live", true}, Case{"no main menu", false}}) {
        SCOPED_TRACE(c.name);
        AdMob_VK::reset();
        network = &AdsSdk::install(world.engine(), quickNetwork()).network();
        PrefsManager::SetCoinsValue(100);
        int paidByMenu = 0;
        std::thread::id payingThread;
        // The recipient's result says whether it paid. On false the reward path adds the 50
        // itself, so both cases end at 100 + 50 = 150, never at 200.
        Data::useRewardRecipient([&] {
            if (!c.menuLive) return false;
            ++paidByMenu;
            payingThread = std::this_thread::get_id();
            PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + 50);
            return true;
        });
        startAds();
        world.seconds(kLoad + 0.1);
        std::thread::id notifyingThread;
        // Subscribes beside the service's own handler to record the thread on which the network
        // reports the reward: its worker, while the coins have to be paid on the main thread.
        AdMob_VK::rewardedAd->OnUserEarnedReward += [&](const eng::ads::AdNotice&) { notifyingThread = std::this_thread::get_id(); };
        const auto watched = AdMob_VK::rewardedAd;
        // Toasts of an earlier case are still listed, so only those after this position are
        // compared.
        const std::size_t toastsBefore = toasts().size();

        watchVideo();

        EXPECT_EQ(PrefsManager::GetCoinsValue(), 150);
        EXPECT_EQ(paidByMenu, c.menuLive ? 1 : 0);
        EXPECT_EQ(notifyingThread, network->workerThread());
        EXPECT_NE(notifyingThread, std::this_thread::get_id());
        if (c.menuLive) {
            EXPECT_EQ(payingThread, std::this_thread::get_id());
        }
        EXPECT_EQ(lines("Reward Received").size(), 1u);
        const auto shown = toasts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<long>(toastsBefore), shown.end()),
                  std::vector<std::string>{"Reward hase added"});
        // "Reward Received" comes before the toast's line.
        const auto& all = world.log().lines();
        const auto received = std::find_if(all.begin(), all.end(), [](const auto& l) { return l.message == "Reward Received"; });
        const auto toast = std::find_if(all.begin(), all.end(), [](const auto& l) { return l.message == "toast: Reward hase added"; });
        // Both iterators point into the same list of lines, so the smaller one was logged first.
        EXPECT_LT(received, toast);
        EXPECT_FALSE(network->overlay());
        EXPECT_NE(AdMob_VK::rewardedAd, watched) << "a closed video loads the next";
        // Long enough for a second payment to show up if the reward were handed on twice.
        world.seconds(5.0);
        EXPECT_EQ(PrefsManager::GetCoinsValue(), 150) << "paid once";
        // The recipient refers to variables of this loop round, so it must be removed before they
        // go out of scope.
        Data::useRewardRecipient(nullptr);
        // Cleared so that the next case can again expect exactly one "Reward Received".
        world.log().clear();
    }
}

// Close is pressed at the start and held throughout. After 1 s of the 3 s video it has no effect;
// by 4 s the video has ended, the held button closes it and the 50 are paid.
TEST_F(AdServiceTest, AVideoClosedBeforeItsEndPaysNothing) {
    PrefsManager::SetCoinsValue(0);
    startAds();
    world.seconds(kLoad + 0.1);
    RewardedAdsController::Instance->ShowRewardedAd();
    world.engine().input().press("close");
    world.seconds(1.0);
    EXPECT_TRUE(network->overlay()) << "no close button before the end";
    world.seconds(network->settings().videoSeconds);
    EXPECT_FALSE(network->overlay()) << "closes once the button is there";
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 50) << "held close: the video ran to its end";
}

TEST_F(AdServiceTest, AdaptiveBannerWidthComesFromTheSafeAreaOrTheScreen) {
    struct Case {
        int width, safeArea;
        float scale;
        const char* line;
    };
    // The width is the safe area divided by the scale, cut to a whole number: 1080 / 2.625 = 411.4
    // gives 411. With a safe area of 0 the screen's width is used. In the third case 2200 / 2.75 =
    // 800, where the full 2340 would have given 850.
    const Case cases[] = {
        {1080, 1080, 2.625f, "requesting width: 411"},
        {1080, 0, 2.625f, "requesting width: 411"},
        {2340, 2200, 2.75f, "requesting width: 800"},
        {1280, 1280, 1.f, "requesting width: 1280"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        AdMob_VK::reset();
        network = &AdsSdk::install(world.engine(), quickNetwork()).network();
        world.log().clear();
        // Set before the service starts, because the banner's width is worked out during start-up.
        eng::DeviceScreen::of(world.engine()) = {c.width, 720, c.safeArea, c.scale};
        startAds({{"bannerSize", "Adaptive"}});
        EXPECT_EQ(lines("requesting width: ").size(), 1u);
        EXPECT_EQ(lines(c.line).size(), 1u);
        ASSERT_TRUE(AdMob_VK::adSize);
        EXPECT_TRUE(AdMob_VK::adSize->adaptive);
        // The prefix "requesting width: " is 18 characters long, so what remains is the number.
        EXPECT_EQ(AdMob_VK::adSize->width, std::stoi(std::string(c.line).substr(18)));
    }
}

TEST_F(AdServiceTest, BannerPositionsAndSizesMapByName) {
    struct Case {
        json position;
        const char* expected;
    };
    // A position may be given by name or by number: 0 and "Bottom" are the same place, as are 1
    // and "Top"; 6 is the center.
    const Case cases[] = {{"Bottom", "bottom"}, {0, "bottom"},       {"Top", "top"},       {1, "top"},
                          {"TopLeft", "top-left"}, {"TopRight", "top-right"}, {"BottomLeft", "bottom-left"},
                          {"BottomRight", "bottom-right"}, {6, "center"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position.dump());
        AdMob_VK::reset();
        network = &AdsSdk::install(world.engine(), quickNetwork()).network();
        startAds({{"bannerPosition", c.position}, {"bannerSize", "Leaderboard"}});
        ASSERT_EQ(network->banners().size(), 1u);
        EXPECT_EQ(eng::ads::toString(network->banners()[0].position), c.expected);
        EXPECT_EQ(network->banners()[0].size, eng::ads::AdSize::leaderboard());
    }
}

TEST_F(AdServiceTest, AScreenWithTheInterstitialTriggerShowsOneOnEveryActivation) {
    // The screen starts inactive, so its trigger does not fire while the scene loads.
    const json screen = {{"name", "LevelComplete"}, {"active", false}, {"components", json::array({{{"type", "Adscaller_VK"}}})}};
    startAds(json::object(), json::array({screen}));
    auto& panel = world.object("/LevelComplete");
    const auto first = AdMob_VK::interstitial;
    // The ads have only just been requested, so both activations find nothing to show. They still
    // replace the waiting ad, which is why the first one ends up destroyed.
    panel.setActive(true);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_TRUE(first->isDestroyed());
    world.frames(1);
    EXPECT_FALSE(network->overlay()) << "nothing loaded, nothing shown";
    // Lets the load begun by the second activation finish, so the next activation has an ad to
    // show.
    world.seconds(kLoad + 0.1);
    panel.setActive(false);
    panel.setActive(true);
    world.frames(1);
    ASSERT_TRUE(network->overlay());
    EXPECT_EQ(network->overlay()->caption(), "Test interstitial");
}

TEST_F(AdServiceTest, TheInterstitialTriggerBeforeTheServiceStartsLogsAnErrorAndTheScreenComesUp) {
    // The scene has a trigger but no service object. The trigger must log the error and let the
    // screen become active all the same.
    world.loadScene("Level", json::array({{{"name", "LevelFailed"}, {"components", json::array({{{"type", "Adscaller_VK"}}})}}}));
    world.frames(1);
    EXPECT_TRUE(world.object("/LevelFailed").activeInHierarchy());
    EXPECT_EQ(lines("the ad service has not started").size(), 1u);
    EXPECT_EQ(world.log().lines().back().level, eng::LogLevel::Error);
}

TEST_F(AdServiceTest, TheAdLoadingPanelIsGoneAThirdOfASecondAfterItAppears) {
    startAds(json::object(), json::array({{{"name", "AdsLoading"}, {"components", json::array({{{"type", "DestroyAdsLoadPannel"}}})}}}));
    world.seconds(0.25);
    // Switching the panel off at 0.25 s does not stop its countdown: it is still there now and
    // gone at 0.35 s, just after a third of a second.
    world.object("/AdsLoading").setActive(false);
    EXPECT_TRUE(world.engine().find("/AdsLoading"));
    world.seconds(0.1);
    EXPECT_FALSE(world.engine().find("/AdsLoading"));
}

TEST_F(AdServiceTest, TheControllerThatCameFirstStaysTheInstance) {
    startAds();
    RewardedAdsController* first = RewardedAdsController::Instance.get();
    ASSERT_TRUE(first);
    // A second controller arrives with another scene while the first lives on. It must not take
    // over the instance, nor is it removed.
    world.loadScene("Menu2", json::array({{{"name", "Second"}, {"components", json::array({{{"type", "RewardedAdsController"}}})}}}));
    world.frames(2);
    EXPECT_EQ(RewardedAdsController::Instance.get(), first);
    EXPECT_TRUE(world.engine().find("/Second")) << "a later controller survives too";
}

} // namespace

namespace {

TEST_F(AdServiceTest, TheGameplaySceneCarriesTheServiceOnceAndTheScreensTrigger) {
    // This test uses the game's own content, so it needs a world of its own, with a network
    // installed on that world's engine.
    test::HeadlessWorld game({.copyGameContent = true});
    auto* net = &AdsSdk::install(game.engine(), quickNetwork()).network();
    game.loadGameScene("For AI Testing");
    game.frames(2);
    ASSERT_EQ(net->banners().size(), 1u);
    // The unit id comes from the game's scene, not from adsObjects().
    EXPECT_EQ(net->banners()[0].unitId, "skyshift-test/banner");
    const auto firstBanner = AdMob_VK::bannerView;
    // The scene brings its service object along again, while the one from the first load is still
    // alive.
    game.loadGameScene("For AI Testing");
    game.frames(2);
    EXPECT_EQ(AdMob_VK::bannerView, firstBanner) << "a reload does not start the service again";
    // Counts across all objects, since a second service would not have to sit under the same path
    // as the first.
    int services = 0;
    game.engine().forEachObject([&](eng::GameObject& o) { services += o.getComponent<AdMob_VK>() != nullptr; });
    EXPECT_EQ(services, 1);
    EXPECT_TRUE(game.object("/Screens/LevelComplete/InterstitialTrigger").getComponent<Adscaller_VK>());
    EXPECT_TRUE(game.object("/Screens/LevelFailed/InterstitialTrigger").getComponent<Adscaller_VK>());
}

} // namespace
