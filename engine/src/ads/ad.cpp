/*
 * Ads are thin handles that forward their calls to the test network, which keeps the pending
 * loads, the banners and the ad on screen. An ad holds the network only weakly and may outlive it;
 * its requests then do nothing, apart from destroy.
 */
#include "engine/ads/ad.hpp"

#include "engine/ads/banner_view.hpp"
#include "engine/ads/test_ad_network.hpp"

namespace eng::ads {

namespace {
std::uint64_t nextAdId() {
    // Counting starts at 1, and the atomic counter gives ads made on different threads distinct
    // ids.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
} // namespace

Ad::Ad(std::weak_ptr<TestAdNetwork> network, AdKind kind, std::string unitId)
    : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)), id_(nextAdId()) {}

void Ad::loadAd(const AdRequest& /*request*/) {
    // The test network serves any ad unit and ignores targeting.
    if (auto net = network()) net->load(*this);
}

void Ad::destroy() {
    // The network sets the state under its own lock; without a network the ad marks itself
    // destroyed.
    if (auto net = network()) net->destroy(*this);
    else state_ = State::Destroyed;
}

void FullScreenAd::show() {
    if (auto net = network()) net->show(*this);
}

InterstitialAd::InterstitialAd(std::weak_ptr<TestAdNetwork> network, std::string unitId)
    : FullScreenAd(std::move(network), AdKind::Interstitial, std::move(unitId)) {}

RewardedAd::RewardedAd(std::weak_ptr<TestAdNetwork> network, std::string unitId)
    : FullScreenAd(std::move(network), AdKind::Rewarded, std::move(unitId)) {}

BannerView::BannerView(std::weak_ptr<TestAdNetwork> network, std::string unitId, AdSize size, AdPosition position)
    : Ad(std::move(network), AdKind::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::hide() {
    if (auto net = network()) net->setBannerHidden(*this, true);
}

void BannerView::show() {
    if (auto net = network()) net->setBannerHidden(*this, false);
}

} // namespace eng::ads
