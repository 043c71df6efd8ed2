#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad.hpp"
#include "engine/ads/ad_position.hpp"
#include "engine/ads/ad_size.hpp"

namespace eng::ads {

class BannerView;

// How the local test network behaves, read from "ads-test-network.json" in the data folder:
//   {"fillRate": 1, "loadSeconds": 0.5, "failureCode": 3, "failureMessage": "No fill.",
//    "videoSeconds": 5, "rewardType": "coins", "rewardAmount": 10, "seed": 1,
//    "rewarded": {"fillRate": 0}}
// The keys at the top apply to every kind of ad; "banner", "interstitial" and "rewarded"
// override them for one kind. Without a file the defaults below hold, so runs repeat.
struct TestAdNetworkSettings {
    struct Kind {
        double fillRate = 1.0;    // share of loads that bring an ad, 0..1
        double loadSeconds = 0.5; // real seconds from the request to its outcome
        int failureCode = 3;
        std::string failureMessage = "No fill.";
    };
    Kind banner;
    Kind interstitial;
    Kind rewarded;
    double videoSeconds = 5.0; // real seconds a rewarded video plays before it can be closed
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    std::uint32_t seed = 1; // which loads fail, when the fill rate is below 1

    const Kind& of(AdKind kind) const;
};

// The settings in `file`; none when there is no such file. Throws std::runtime_error naming
// the file and the key when it cannot be read or does not fit.
std::optional<TestAdNetworkSettings> readTestAdNetworkSettings(const std::filesystem::path& file);

// A shown interstitial or video: covers the screen with a test card until it is closed.
struct AdOverlay {
    std::uint64_t adId = 0;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double videoSeconds = 0.0; // 0 for an interstitial
    double elapsed = 0.0;      // real seconds on screen
    bool closable = false;     // the close button is shown: always for an interstitial, after the end for a video

    double secondsLeft() const { return elapsed < videoSeconds ? videoSeconds - elapsed : 0.0; }
    std::string caption() const; // "Test interstitial" or "Test rewarded video"
};

// A banner as the screen shows it.
struct BannerState {
    std::uint64_t adId = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool visible = false; // loaded and not hidden
};

// An ad network on this machine that behaves like a remote one: loads take time and may fail,
// a shown ad covers the screen until closed, and notifications come from its own worker thread.
// The main thread drives its clock once a frame (advance) and waits until the worker has sent
// what fell due, so that a run of the game repeats exactly. All members but the ads' handlers
// are called on the main thread.
class TestAdNetwork : public std::enable_shared_from_this<TestAdNetwork> {
public:
    explicit TestAdNetwork(TestAdNetworkSettings settings = {});
    ~TestAdNetwork(); // stops the worker
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void setSettings(TestAdNetworkSettings settings); // for the loads and videos that follow
    TestAdNetworkSettings settings() const;

    // Runs once on the worker at the next advance.
    void post(std::function<void()> work);
    // Lets the network's clock reach `now` (real seconds) and waits until the worker has
    // delivered every notification due by then.
    void advance(double now);
    // The close button of the overlay (or the player's close input): takes effect at the next
    // advance if the overlay can be closed then.
    void requestClose();

    std::optional<AdOverlay> overlay() const;
    bool overlayShown() const; // a full-screen ad is on screen
    std::vector<BannerState> banners() const;
    std::thread::id workerThread() const { return worker_.get_id(); }

private:
    friend class Ad;
    friend class FullScreenAd;
    friend class BannerView;
    struct Impl;

    void load(Ad& ad);
    void destroy(Ad& ad);
    void show(FullScreenAd& ad);
    void setBannerHidden(BannerView& banner, bool hidden);
    void run(std::stop_token stop);
    void deliverDue(double now); // on the worker

    std::unique_ptr<Impl> impl_;
    std::jthread worker_; // last: stops and joins before the members it uses go
};

} // namespace eng::ads
