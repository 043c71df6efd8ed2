/*
 * Runs the banner, the interstitial and the rewarded video on class-level state. start() turns the
 * designer's banner choices into an SDK position and size, then makes the first three requests. A
 * request creates a new ad object, attaches its handlers through onMainThread() and only then
 * loads it. Closing an interstitial or a video requests the next one, and so does asking for one
 * that has not loaded. The unit ids and banner choices must be in the static fields before
 * start(), which uses them at once.
 */
#include "services/AdMob_VK.hpp"

#include <stdexcept>

#include "engine/ads/ads_sdk.hpp"
#include "engine/platform/device_screen.hpp"
#include "engine/engine.hpp"
#include "engine/platform/toasts.hpp"
#include "services/Data.hpp"

namespace {

using eng::ads::AdEvent;
using eng::ads::AdNotice;
using Handler = void (*)(const AdMob_VK::Sender&, const AdNotice&);

// Binds a handler so that it runs on the main thread: the SDK calls on its own thread, and
// the handlers change stored coins, texts and the ads themselves.
void onMainThread(eng::Engine& engine, AdEvent& event, const std::shared_ptr<eng::ads::Ad>& ad, Handler handler) {
    std::weak_ptr<eng::ads::Ad> sender = ad; // the ad holds its handlers: no strong reference back
    // Kept as a bare pointer, so the queue has to outlive the ads' notifications.
    eng::MainThreadQueue* mainThread = &engine.mainThread();
    event += [mainThread, sender, handler](const AdNotice& notice) {
        // The ad is locked when the notice arrives, not when the handler runs. The queued call
        // thus keeps it alive even if a new request replaces it in between; for an ad already
        // gone, the call does nothing.
        mainThread->post([held = sender.lock(), notice, handler] {
            if (held) handler(held, notice);
        });
    };
}

eng::ads::AdPosition positionFor(BannerPosition position, eng::ads::AdPosition current) {
    using eng::ads::AdPosition;
    switch (position) {
    case BannerPosition::Bottom: return AdPosition::Bottom;
    case BannerPosition::Top: return AdPosition::Top;
    case BannerPosition::TopLeft: return AdPosition::TopLeft;
    case BannerPosition::TopRight: return AdPosition::TopRight;
    case BannerPosition::BottomLeft: return AdPosition::BottomLeft;
    case BannerPosition::BottomRight: return AdPosition::BottomRight;
    case BannerPosition::Center: return AdPosition::Center;
    }
    // Reached only by a value outside the enum, such as one made by a cast; the position then
    // stays as it was.
    return current;
}

} // namespace

void AdMob_VK::logLine(const std::string& line) {
    // Silent before start() has set engine_ and again after reset().
    if (engine_) engine_->log().info(line);
}

void AdMob_VK::awake() {
    if (live_ && live_.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    live_ = this;
}

void AdMob_VK::start() {
    // A copy that awake() has given up must not initialise the SDK or request the ads again.
    if (live_.get() != this) return;
    engine_ = &engine();
    auto& sdk = eng::ads::AdsSdk::of(engine());
    sdk.setPauseOnBackground(true);
    // The completion callback is empty: the requests below do not wait for it.
    sdk.initialize([] {});
    engine().dontDestroyOnLoad(gameObject());

    adPosition = positionFor(bannerPosition, adPosition);
    switch (bannerSize) {
    case BannerSize::Banner: adSize = eng::ads::AdSize::banner(); break;
    case BannerSize::SmartBanner: adSize = eng::ads::AdSize::smartBanner(); break;
    case BannerSize::MediumRectangle: adSize = eng::ads::AdSize::mediumRectangle(); break;
    case BannerSize::IABBanner: adSize = eng::ads::AdSize::iabBanner(); break;
    case BannerSize::Leaderboard: adSize = eng::ads::AdSize::leaderboard(); break;
    case BannerSize::Adaptive: {
        const eng::DeviceScreen& screen = eng::DeviceScreen::of(engine());
        // The safe area's width is used when it is known, else the whole screen's. The SDK wants
        // density-independent units, so 1080 pixels at scale 2.625 become 411, the cast dropping
        // the fraction. A scale of zero or less cannot divide, and the pixels are then passed on
        // as they are.
        const int pixels = screen.safeAreaWidthPx > 0 ? screen.safeAreaWidthPx : screen.widthPx;
        const float scale = sdk.deviceScale();
        const int width = scale > 0.f ? static_cast<int>(static_cast<float>(pixels) / scale) : pixels;
        logLine("requesting width: " + std::to_string(width));
        adSize = sdk.anchoredAdaptiveBannerSize(width);
        break;
    }
    }

    // These come last because they need engine_, and the banner also needs adSize and adPosition.
    RequestBanner();
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void AdMob_VK::RequestBanner() {
    if (!engine_) return;
    // The earlier banner is destroyed first, so a repeated call replaces it instead of adding
    // another.
    if (bannerView) bannerView->destroy();
    // Still empty if bannerSize held a value outside its enum, since the switch in start() has no
    // default.
    if (!adSize) {
        engine_->log().error("AdMob_VK: no banner size to request the banner with");
        return;
    }
    bannerView = eng::ads::AdsSdk::of(*engine_).createBanner(bannerID, *adSize, adPosition);
    // Handlers are attached before loadAd(), so that no notice of the load can be missed.
    onMainThread(*engine_, bannerView->OnAdLoaded, bannerView, &HandleAdLoaded);
    onMainThread(*engine_, bannerView->OnAdFailedToLoad, bannerView, &HandleAdFailedToLoad);
    onMainThread(*engine_, bannerView->OnAdOpening, bannerView, &HandleAdOpened);
    onMainThread(*engine_, bannerView->OnAdClosed, bannerView, &HandleAdClosed);
    bannerView->loadAd(CreateAdRequest());
}

void AdMob_VK::RequestInterstitial() {
    if (!engine_) return;
    if (interstitial) interstitial->destroy();
    interstitial = eng::ads::AdsSdk::of(*engine_).createInterstitial(interstitialID);
    onMainThread(*engine_, interstitial->OnAdLoaded, interstitial, &HandleInterstitialLoaded);
    onMainThread(*engine_, interstitial->OnAdFailedToLoad, interstitial, &HandleInterstitialFailedToLoad);
    onMainThread(*engine_, interstitial->OnAdOpening, interstitial, &HandleInterstitialOpened);
    onMainThread(*engine_, interstitial->OnAdClosed, interstitial, &HandleInterstitialClosed);
    interstitial->loadAd(CreateAdRequest());
}

void AdMob_VK::CreateAndLoadRewardedAd() {
    if (!engine_) return;
    // The earlier video is let go by replacing the pointer; a handler queued for it still holds it
    // until it has run.
    rewardedAd = eng::ads::AdsSdk::of(*engine_).createRewarded(rewardedAdID);
    onMainThread(*engine_, rewardedAd->OnAdLoaded, rewardedAd, &HandleRewardedAdLoaded);
    onMainThread(*engine_, rewardedAd->OnAdOpening, rewardedAd, &HandleRewardedAdOpening);
    onMainThread(*engine_, rewardedAd->OnAdFailedToShow, rewardedAd, &HandleRewardedAdFailedToShow);
    onMainThread(*engine_, rewardedAd->OnUserEarnedReward, rewardedAd, &HandleUserEarnedReward);
    onMainThread(*engine_, rewardedAd->OnAdClosed, rewardedAd, &HandleRewardedAdClosed);
    rewardedAd->loadAd(CreateAdRequest());
}

// All three kinds of ad take their request from here, with the SDK's defaults.
eng::ads::AdRequest AdMob_VK::CreateAdRequest() { return {}; }

// A false answer has a side effect: it replaces the interstitial with a newly requested one, which
// a later call may find loaded.
bool AdMob_VK::IsInterstitialReady() {
    if (!interstitial) throw std::logic_error("AdMob_VK.IsInterstitialReady: the ad service has not started, there is no interstitial");
    if (interstitial->isLoaded()) return true;
    RequestInterstitial();
    return false;
}

// Does not check whether the ad has loaded; callers ask IsInterstitialReady() first, as
// Adscaller_VK does.
void AdMob_VK::ShowInterstitial() {
    if (!interstitial) throw std::logic_error("AdMob_VK.ShowInterstitial: the ad service has not started, there is no interstitial");
    interstitial->show();
    RequestInterstitial();
}

void AdMob_VK::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdMob_VK::DestroyBanner() {
    if (bannerView) bannerView->destroy();
}

void AdMob_VK::ShowRewardedAdmob() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Covers a video that is missing, still loading or failed to load: a new request replaces it,
    // and nothing is shown for this call.
    CreateAndLoadRewardedAd();
    logLine("Rewarded ad is not ready yet");
}

void AdMob_VK::HandleAdLoaded(const Sender&, const Notice&) { logLine("HandleAdLoaded event received."); }

void AdMob_VK::HandleAdFailedToLoad(const Sender&, const Notice& args) {
    // A notice may carry no error; the message then ends empty.
    logLine("HandleFailedToReceiveAd event received with message: " + (args.error ? args.error->toString() : std::string()));
}

void AdMob_VK::HandleAdOpened(const Sender&, const Notice&) { logLine("HandleAdOpened event received"); }

void AdMob_VK::HandleAdClosed(const Sender&, const Notice&) { logLine("HandleAdClosed event received"); }

void AdMob_VK::HandleInterstitialLoaded(const Sender&, const Notice&) { logLine("HandleInterstitialLoaded event received."); }

void AdMob_VK::HandleInterstitialFailedToLoad(const Sender&, const Notice& args) {
    logLine("HandleInterstitialFailedToLoad event received with message: " + (args.error ? args.error->toString() : std::string()));
}

void AdMob_VK::HandleInterstitialOpened(const Sender&, const Notice&) { logLine("HandleInterstitialOpened event received"); }

void AdMob_VK::HandleInterstitialClosed(const Sender&, const Notice&) {
    RequestInterstitial();
    logLine("HandleInterstitialClosed event received");
}

void AdMob_VK::HandleRewardedAdLoaded(const Sender&, const Notice&) {}

void AdMob_VK::HandleRewardedAdOpening(const Sender&, const Notice&) {}

void AdMob_VK::HandleRewardedAdFailedToShow(const Sender&, const Notice&) {}

void AdMob_VK::HandleUserEarnedReward(const Sender&, const Notice&) {
    // The reward's own amount and type are the network's; the game pays its fixed amount.
    Data::RewardedAdWatched();
    // The reward is paid before this test, so a notice still queued when reset() clears engine_
    // pays without a toast.
    if (engine_) eng::Toasts::of(*engine_).show("Reward hase added");
}

// A rewarded ad object plays once, so the next is loaded whether or not the reward was earned.
void AdMob_VK::HandleRewardedAdClosed(const Sender&, const Notice&) { CreateAndLoadRewardedAd(); }

// Restores the initial values of the header. Clearing live_ lets the next component that wakes
// become the service, and with engine_ null a handler still queued cannot request new ads.
void AdMob_VK::reset() {
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    bannerID.clear();
    interstitialID.clear();
    rewardedAdID.clear();
    bannerSize = BannerSize::Banner;
    bannerPosition = BannerPosition::Bottom;
    adSize.reset();
    adPosition = eng::ads::AdPosition::Top;
    engine_ = nullptr;
    live_ = {};
}

void AdMob_VK::reflect(eng::TypeRegistry& types) {
    types.add<AdMob_VK>("AdMob_VK");
}
