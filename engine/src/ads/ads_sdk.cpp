/*
 * Ties the test ad network to the engine. At each frame start it passes on a tap on the close
 * button, moves the network's clock to the engine's real time and, if pausing is enabled, keeps
 * the engine suspended while a full-screen ad is up. The SDK is made on first use and kept as an
 * engine service, and the ads it creates are all handed the same network.
 */
#include "engine/ads/ads_sdk.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/platform/device_screen.hpp"
#include "engine/engine.hpp"

namespace eng::ads {

namespace {
constexpr const char* kSettingsFile = "ads-test-network.json";
constexpr const char* kCloseInput = "close";

TestAdNetworkSettings settingsFor(Engine& engine) {
    if (engine.dataDir().empty()) return {};
    try {
        // An empty result is no error and falls through to the defaults without a log line; only a
        // thrown error is reported.
        if (auto read = readTestAdNetworkSettings(engine.dataDir() / kSettingsFile)) return *read;
    } catch (const std::runtime_error& e) {
        engine.log().error(std::string("ads: ") + e.what() + "; using the default test network");
    }
    return {};
}
} // namespace

AdsSdk::AdsSdk(Engine& engine, TestAdNetworkSettings settings)
    : engine_(engine), network_(std::make_shared<TestAdNetwork>(std::move(settings))) {
    // The network's clock starts where the engine's is: an SDK made late in a run must not
    // count its first loads from time 0.
    network_->advance(engine_.time().realtime());
    hook_ = engine_.addFrameStartHook([this] { frameStart(); });
    engine_.input().setCover(this, [network = network_.get()] { return network->overlayShown(); }, kCloseInput);
}

// Undoes what was registered with the engine, since the hook and the cover both point into this
// object. The engine is resumed only if this object suspended it.
AdsSdk::~AdsSdk() {
    engine_.input().removeCover(this);
    engine_.removeFrameStartHook(hook_);
    if (suspending_) engine_.setSuspended(false);
}

AdsSdk& AdsSdk::of(Engine& engine) {
    if (AdsSdk* installed = engine.service<AdsSdk>()) return *installed;
    return install(engine, settingsFor(engine));
}

AdsSdk& AdsSdk::install(Engine& engine, TestAdNetworkSettings settings) {
    auto made = std::make_shared<AdsSdk>(engine, std::move(settings));
    AdsSdk& ref = *made;
    engine.setService<AdsSdk>(std::move(made));
    return ref;
}

void AdsSdk::initialize(std::function<void()> done) {
    initialized_ = true;
    // The callback runs during a later frame's advance(), on the network's worker thread, not
    // inside this call.
    if (done) network_->post(std::move(done));
}

float AdsSdk::deviceScale() const { return DeviceScreen::of(engine_).scale; }

AdSize AdsSdk::anchoredAdaptiveBannerSize(int width) const {
    const DeviceScreen& screen = DeviceScreen::of(engine_);
    // A height of 2400 pixels at scale 3 gives 800 units; a scale of zero or less gives 0 instead
    // of a division by it.
    const int heightUnits = screen.scale > 0.f ? static_cast<int>(std::lround(screen.heightPx / screen.scale)) : 0;
    return AdSize::anchoredAdaptive(width, heightUnits);
}

std::shared_ptr<BannerView> AdsSdk::createBanner(std::string unitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(network_, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(network_, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdsSdk::createRewarded(std::string unitId) {
    return std::make_shared<RewardedAd>(network_, std::move(unitId));
}

void AdsSdk::frameStart() {
    // The tap goes in before the clock moves, so that an ad that may be closed is gone within this
    // frame and the check below already sees it.
    if (engine_.input().takeTap(kCloseInput)) network_->requestClose();
    network_->advance(engine_.time().realtime());
    const bool suspend = pauseOnBackground_ && network_->overlayShown();
    if (suspend != suspending_) {
        suspending_ = suspend;
        engine_.setSuspended(suspend);
        engine_.log().info(suspend ? "ads: a full-screen ad covers the game: paused" : "ads: the full-screen ad closed: the game runs on");
    }
}

} // namespace eng::ads
