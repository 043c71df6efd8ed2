#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad.hpp"
#include "engine/ads/banner_view.hpp"
#include "engine/ads/test_ad_network.hpp"

namespace eng {

class Engine;

namespace ads {

// The engine's mobile ads SDK: creates banners, interstitials and rewarded ads on the local test
// network, whose clock follows the engine's real time frame by frame. While a full-screen ad is
// up it covers the player's input (only "close" gets through, and closes it once it can be
// closed).
class AdsSdk {
public:
    AdsSdk(Engine& engine, TestAdNetworkSettings settings);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The engine's SDK, installed on first use with the settings file of the data folder (a
    // file that does not fit is logged as an error and the defaults hold).
    static AdsSdk& of(Engine& engine);
    // Installs an SDK with these settings in place of any earlier one (tests).
    static AdsSdk& install(Engine& engine, TestAdNetworkSettings settings);

    // `done` is called on the network's thread once the SDK is ready.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }
    // With the option set, the game stands still while a full-screen ad covers it, as the
    // app does when the ad's screen sends it to the background (see Engine::setSuspended).
    void setPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    bool pauseOnBackground() const { return pauseOnBackground_; }

    float deviceScale() const; // pixels per density-independent unit
    AdSize anchoredAdaptiveBannerSize(int width) const;

    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId);

    TestAdNetwork& network() { return *network_; }
    std::optional<AdOverlay> overlay() const { return network_->overlay(); }
    std::vector<BannerState> banners() const { return network_->banners(); }

private:
    void frameStart();

    Engine& engine_;
    std::shared_ptr<TestAdNetwork> network_;
    int hook_ = 0;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
    bool suspending_ = false; // this SDK has suspended the engine
};

} // namespace ads
} // namespace eng
