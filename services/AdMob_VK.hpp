#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad.hpp"
#include "engine/ads/ad_position.hpp"
#include "engine/ads/ad_request.hpp"
#include "engine/ads/ad_size.hpp"
#include "engine/ads/banner_view.hpp"
#include "engine/scene/component.hpp"
#include "services/BannerPosition.hpp"
#include "services/BannerSize.hpp"

namespace eng { class Engine; class TypeRegistry; }

// The ad service: one per run, all of it class-level so that any component can call it. When
// it starts it requests a banner, an interstitial and a rewarded video, then keeps a fresh
// interstitial and video loading. The SDK notifies from its own thread; every handler below
// runs on the main thread at the start of the frame after the notification.
class AdMob_VK : public eng::Component {
public:
    using Sender = std::shared_ptr<eng::ads::Ad>;
    using Notice = eng::ads::AdNotice;

    static inline std::shared_ptr<eng::ads::BannerView> bannerView;
    static inline std::shared_ptr<eng::ads::InterstitialAd> interstitial;
    static inline std::shared_ptr<eng::ads::RewardedAd> rewardedAd;
    static inline std::string bannerID, interstitialID, rewardedAdID;
    static inline BannerSize bannerSize = BannerSize::Banner;
    static inline BannerPosition bannerPosition = BannerPosition::Bottom;
    static inline std::optional<eng::ads::AdSize> adSize;
    static inline eng::ads::AdPosition adPosition = eng::ads::AdPosition::Top;

    // A scene loaded again brings its own copy of the service: the first one lives on and the
    // copy's object goes, so the start-up runs once per run.
    void awake() override;
    void start() override;

    static void RequestBanner();
    static void RequestInterstitial();
    static void CreateAndLoadRewardedAd();
    static eng::ads::AdRequest CreateAdRequest();
    // Throws std::logic_error before the service has started: there is no interstitial to ask.
    static bool IsInterstitialReady();
    static void ShowInterstitial();
    static void HideBanner();
    static void DestroyBanner();
    static void ShowRewardedAdmob();

    static void HandleAdLoaded(const Sender& sender, const Notice& args);
    static void HandleAdFailedToLoad(const Sender& sender, const Notice& args);
    static void HandleAdOpened(const Sender& sender, const Notice& args);
    static void HandleAdClosed(const Sender& sender, const Notice& args);
    static void HandleInterstitialLoaded(const Sender& sender, const Notice& args);
    static void HandleInterstitialFailedToLoad(const Sender& sender, const Notice& args);
    static void HandleInterstitialOpened(const Sender& sender, const Notice& args);
    static void HandleInterstitialClosed(const Sender& sender, const Notice& args);
    static void HandleRewardedAdLoaded(const Sender& sender, const Notice& args);
    static void HandleRewardedAdOpening(const Sender& sender, const Notice& args);
    static void HandleRewardedAdFailedToShow(const Sender& sender, const Notice& args);
    static void HandleUserEarnedReward(const Sender& sender, const Notice& args);
    static void HandleRewardedAdClosed(const Sender& sender, const Notice& args);

    // The class-level state as before the first start, with no engine (the app leaving, tests).
    static void reset();

    static void reflect(eng::TypeRegistry& types);

private:
    static void logLine(const std::string& line);
    static inline eng::Engine* engine_ = nullptr; // of the service that started
    static inline eng::ComponentRef<AdMob_VK> live_;
};
