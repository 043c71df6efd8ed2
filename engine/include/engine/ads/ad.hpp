#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/ad_notice.hpp"
#include "engine/ads/ad_request.hpp"

namespace eng::ads {

class TestAdNetwork;

// An ad unit's ad as the app holds it: created for a unit id, loaded with a request, shown,
// destroyed. Operations are called on the main thread; the notifications arrive on the
// network's thread. Once the network is gone every operation does nothing.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    std::uint64_t id() const { return id_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isDestroyed() const { return state_ == State::Destroyed; }

    // Replaces what an earlier load brought; the outcome comes as loaded or failed to load.
    void loadAd(const AdRequest& request);
    // No more loads or notices about loads; a full-screen ad already on screen stays until closed.
    void destroy();

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;
    AdEvent OnAdFailedToShow;   // full-screen ads
    AdEvent OnUserEarnedReward; // rewarded ads

    AdNotice notice() const { return {id_, kind_, unitId_, {}, {}}; }

protected:
    Ad(std::weak_ptr<TestAdNetwork> network, AdKind kind, std::string unitId);
    std::shared_ptr<TestAdNetwork> network() const { return network_.lock(); }

private:
    friend class TestAdNetwork;
    enum class State { Idle, Loading, Loaded, Failed, Shown, Destroyed };

    std::weak_ptr<TestAdNetwork> network_;
    const AdKind kind_;
    const std::string unitId_;
    const std::uint64_t id_;
    std::atomic<State> state_ = State::Idle; // changed under the network's lock
};

// A full-screen ad: shown over the game until the player closes it.
class FullScreenAd : public Ad {
public:
    // Covers the screen if loaded; otherwise the ad reports failed to show.
    void show();

protected:
    using Ad::Ad;
};

class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(std::weak_ptr<TestAdNetwork> network, std::string unitId);
};

// A video that rewards the player once watched to the end.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd(std::weak_ptr<TestAdNetwork> network, std::string unitId);
};

} // namespace eng::ads
