/*
 * Simulates an ad network on the caller's clock: loads finish after a set delay, fill or fail by a
 * seeded draw, and one full-screen ad at a time can be on screen. Calls such as load() and show()
 * change state or queue notices under the mutex. advance() then wakes the worker if anything is
 * due and blocks until it has run the posted work and the event handlers. Handlers thus run on the
 * worker thread while the thread in advance() stands still.
 */
#include "engine/ads/test_ad_network.hpp"

#include <algorithm>
#include <utility>

#include "engine/ads/banner_view.hpp"

namespace eng::ads {

namespace {
constexpr double kDueSlack = 1e-9; // a load due at exactly this frame's time is delivered in it
constexpr int kNotReadyCode = 1;
} // namespace

const TestAdNetworkSettings::Kind& TestAdNetworkSettings::of(AdKind kind) const {
    switch (kind) {
    case AdKind::Banner: return banner;
    case AdKind::Interstitial: return interstitial;
    case AdKind::Rewarded: return rewarded;
    }
    return banner;
}

std::string AdOverlay::caption() const { return kind == AdKind::Rewarded ? "Test rewarded video" : "Test interstitial"; }

struct TestAdNetwork::Impl {
    struct PendingLoad {
        std::shared_ptr<Ad> ad;
        double due = 0.0;
        bool fills = true;
        // Breaks ties between loads due at the same time, so that they are delivered in the order
        // of their requests.
        std::uint64_t order = 0;
    };
    // A notice waiting to be sent: the event is a pointer to a member of Ad, and the shared
    // pointer keeps the ad alive until its handlers have run.
    struct Outgoing {
        std::shared_ptr<Ad> ad;
        AdEvent Ad::*event;
        AdNotice notice;
    };
    struct Shown {
        std::shared_ptr<FullScreenAd> ad;
        AdOverlay overlay;
        double shownAt = 0.0;
        bool rewarded = false;
    };
    struct Banner {
        // Weak, so that an entry in the list does not keep a view alive that the game has let go.
        std::weak_ptr<BannerView> ad;
        BannerState state;
        bool loaded = false;
        bool hidden = false;
    };

    mutable std::mutex mutex;
    // The _any variant is needed because only it can wait with a stop token, which lets the
    // destructor wake an idle worker.
    std::condition_variable_any wake; // the worker waits for the next tick
    std::condition_variable_any done; // the main thread waits for the tick to be delivered
    TestAdNetworkSettings settings;
    std::mt19937 random;
    std::uint64_t requestedTick = 0;
    std::uint64_t finishedTick = 0;
    double now = 0.0; // the clock as of the last advance
    std::uint64_t loadOrder = 0;
    std::vector<PendingLoad> loads;
    std::vector<Outgoing> outgoing; // notices raised by main-thread calls, sent at the next tick
    std::vector<std::function<void()>> work;
    std::optional<Shown> shown;
    bool closeRequested = false;
    std::vector<Banner> banners;

    Banner* bannerOf(const Ad& ad) {
        for (auto& b : banners)
            if (b.state.adId == ad.id()) return &b;
        return nullptr;
    }
    Banner& ensureBanner(BannerView& view) {
        if (Banner* b = bannerOf(view)) return *b;
        Banner made;
        made.ad = std::static_pointer_cast<BannerView>(view.shared_from_this());
        made.state = {view.id(), view.unitId(), view.size(), view.position(), false};
        banners.push_back(std::move(made));
        return banners.back();
    }
    // Whether a tick at `time` would send anything, beyond moving the shown ad's clock.
    bool hasDue(double time) const {
        if (!work.empty() || !outgoing.empty()) return true;
        if (shown) {
            const AdOverlay& overlay = shown->overlay;
            // These tests mirror the reward and close tests in deliverDue() and must change with
            // them, or a due reward would wait until something else caused a tick. A video of 5
            // seconds shown at 10.0 earns its reward from 15.0 on.
            const double elapsed = std::max(0.0, time - shown->shownAt);
            if (overlay.kind == AdKind::Rewarded && !shown->rewarded && elapsed + kDueSlack >= overlay.videoSeconds)
                return true;
            if (closeRequested && overlay.closable) return true;
        }
        return std::any_of(loads.begin(), loads.end(), [&](const PendingLoad& l) { return l.due <= time + kDueSlack; });
    }
    void dropLoadsOf(const Ad& ad) {
        std::erase_if(loads, [&](const PendingLoad& l) { return l.ad.get() == &ad; });
    }
};

TestAdNetwork::TestAdNetwork(TestAdNetworkSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->random.seed(impl_->settings.seed);
    // Started last, because the worker uses impl_ as soon as it runs.
    worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

TestAdNetwork::~TestAdNetwork() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void TestAdNetwork::setSettings(TestAdNetworkSettings settings) {
    std::lock_guard lock(impl_->mutex);
    // The random sequence goes on, as the seed is used only at construction. Pending loads keep
    // their due time and outcome, but a failure is reported with the code and message set at
    // delivery.
    impl_->settings = std::move(settings);
}

TestAdNetworkSettings TestAdNetwork::settings() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->settings;
}

void TestAdNetwork::post(std::function<void()> work) {
    std::lock_guard lock(impl_->mutex);
    impl_->work.push_back(std::move(work));
}

void TestAdNetwork::advance(double now) {
    std::unique_lock lock(impl_->mutex);
    // The clock never runs backwards; an earlier time leaves it where it was.
    impl_->now = std::max(impl_->now, now);
    // Most frames have nothing due; waking the worker for them would cost two thread switches.
    if (!impl_->hasDue(impl_->now)) {
        // What the worker's tick would have done.
        if (impl_->shown) impl_->shown->overlay.elapsed = std::max(0.0, impl_->now - impl_->shown->shownAt);
        // A close request lasts for one advance() only: a tap made before the ad may be closed is
        // dropped, not saved up.
        impl_->closeRequested = false;
        return;
    }
    const std::uint64_t tick = ++impl_->requestedTick;
    impl_->wake.notify_one();
    // Waiting releases the mutex, which the worker needs. A handler must not call advance()
    // itself: with something due, the worker would wait for its own tick to finish.
    impl_->done.wait(lock, [&] { return impl_->finishedTick >= tick; });
}

void TestAdNetwork::requestClose() {
    std::lock_guard lock(impl_->mutex);
    impl_->closeRequested = true;
}

std::optional<AdOverlay> TestAdNetwork::overlay() const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->shown) return std::nullopt;
    return impl_->shown->overlay;
}

bool TestAdNetwork::overlayShown() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->shown.has_value();
}

std::vector<BannerState> TestAdNetwork::banners() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<BannerState> states;
    for (const auto& b : impl_->banners) {
        BannerState state = b.state;
        state.visible = b.loaded && !b.hidden;
        states.push_back(std::move(state));
    }
    return states;
}

void TestAdNetwork::load(Ad& ad) {
    std::lock_guard lock(impl_->mutex);
    if (ad.state_ == Ad::State::Destroyed) return;
    // A new request replaces one still pending for the same ad, so the ad gets one answer, timed
    // from the latest call.
    impl_->dropLoadsOf(ad);
    const auto& kind = impl_->settings.of(ad.kind());
    // Every load draws, so which loads fail depends only on the seed and the order of requests.
    const bool fills = std::uniform_real_distribution<double>(0.0, 1.0)(impl_->random) < kind.fillRate;
    // Requested at 3.0 with a delay of 0.5, the load is due at 3.5. A negative delay counts as
    // zero and is answered at the next advance().
    impl_->loads.push_back({ad.shared_from_this(), impl_->now + std::max(0.0, kind.loadSeconds), fills, ++impl_->loadOrder});
    ad.state_ = Ad::State::Loading;
    // A banner that is loading again is not visible until the new load fills; its hidden flag is
    // kept.
    if (ad.kind() == AdKind::Banner) impl_->ensureBanner(static_cast<BannerView&>(ad)).loaded = false;
}

void TestAdNetwork::destroy(Ad& ad) {
    std::lock_guard lock(impl_->mutex);
    ad.state_ = Ad::State::Destroyed;
    impl_->dropLoadsOf(ad);
    std::erase_if(impl_->banners, [&](const Impl::Banner& b) { return b.state.adId == ad.id(); });
}

void TestAdNetwork::show(FullScreenAd& ad) {
    std::lock_guard lock(impl_->mutex);
    AdNotice notice = ad.notice();
    const auto self = ad.shared_from_this();
    // Refusals are queued like any other notice, so handlers do not run inside show(). An ad once
    // shown has left the Loaded state and needs another load() before it can be shown again.
    if (ad.state_ != Ad::State::Loaded || impl_->shown) {
        notice.error = AdError{kNotReadyCode, impl_->shown ? "Another ad is on screen." : "The ad is not ready."};
        impl_->outgoing.push_back({self, &Ad::OnAdFailedToShow, std::move(notice)});
        return;
    }
    ad.state_ = Ad::State::Shown;
    Impl::Shown shown;
    shown.ad = std::static_pointer_cast<FullScreenAd>(self);
    shown.overlay.adId = ad.id();
    shown.overlay.kind = ad.kind();
    shown.overlay.unitId = ad.unitId();
    shown.overlay.videoSeconds = ad.kind() == AdKind::Rewarded ? impl_->settings.videoSeconds : 0.0;
    // A rewarded ad with a video can be closed only after the reward is earned, when deliverDue()
    // sets this flag.
    shown.overlay.closable = ad.kind() != AdKind::Rewarded || shown.overlay.videoSeconds <= 0.0;
    shown.shownAt = impl_->now;
    impl_->shown = std::move(shown);
    // A tap made before this ad opened must not close it.
    impl_->closeRequested = false;
    impl_->outgoing.push_back({self, &Ad::OnAdOpening, std::move(notice)});
}

void TestAdNetwork::setBannerHidden(BannerView& banner, bool hidden) {
    std::lock_guard lock(impl_->mutex);
    if (banner.state_ == Ad::State::Destroyed) return;
    impl_->ensureBanner(banner).hidden = hidden;
}

void TestAdNetwork::run(std::stop_token stop) {
    std::unique_lock lock(impl_->mutex);
    while (true) {
        impl_->wake.wait(lock, stop, [&] { return impl_->requestedTick > impl_->finishedTick; });
        // Checked before the tick is served, so a stop wins over work still waiting.
        if (stop.stop_requested()) break;
        const std::uint64_t tick = impl_->requestedTick;
        const double now = impl_->now;
        // deliverDue() takes the mutex itself, and it is not recursive. The tick counts as
        // finished only after the handlers have returned, which is what advance() waits for.
        lock.unlock();
        deliverDue(now);
        lock.lock();
        impl_->finishedTick = tick;
        impl_->done.notify_all();
    }
}

void TestAdNetwork::deliverDue(double now) {
    std::vector<std::function<void()>> work;
    std::vector<Impl::Outgoing> out;
    {
        std::lock_guard lock(impl_->mutex);
        Impl& s = *impl_;
        // Taking the whole queues means that whatever handlers add during this tick waits for the
        // next one.
        work.swap(s.work);
        out.swap(s.outgoing);

        std::vector<Impl::PendingLoad> due;
        std::erase_if(s.loads, [&](Impl::PendingLoad& l) {
            if (l.due > now + kDueSlack) return false;
            due.push_back(std::move(l));
            return true;
        });
        // One long frame may cover several loads: those due at 1.5 and 2.0 are answered in that
        // order, whichever was requested first.
        std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& l : due) {
            AdNotice notice = l.ad->notice();
            if (l.fills) {
                l.ad->state_ = Ad::State::Loaded;
                if (Impl::Banner* b = s.bannerOf(*l.ad)) b->loaded = true;
                out.push_back({l.ad, &Ad::OnAdLoaded, std::move(notice)});
            } else {
                l.ad->state_ = Ad::State::Failed;
                const auto& kind = s.settings.of(l.ad->kind());
                notice.error = AdError{kind.failureCode, kind.failureMessage};
                out.push_back({l.ad, &Ad::OnAdFailedToLoad, std::move(notice)});
            }
        }

        if (s.shown) {
            AdOverlay& overlay = s.shown->overlay;
            overlay.elapsed = std::max(0.0, now - s.shown->shownAt);
            // The reward comes before the close test, so a tap in the very tick that ends the
            // video both earns the reward and closes the ad, with the notices in that order. The
            // flag keeps the reward from being given twice.
            if (overlay.kind == AdKind::Rewarded && !s.shown->rewarded && overlay.elapsed + kDueSlack >= overlay.videoSeconds) {
                s.shown->rewarded = true;
                overlay.closable = true;
                AdNotice notice = s.shown->ad->notice();
                notice.reward = Reward{s.settings.rewardType, s.settings.rewardAmount};
                out.push_back({s.shown->ad, &Ad::OnUserEarnedReward, std::move(notice)});
            }
            if (s.closeRequested && overlay.closable) {
                out.push_back({s.shown->ad, &Ad::OnAdClosed, s.shown->ad->notice()});
                s.shown.reset();
            }
        }
        s.closeRequested = false;
    }
    // Handlers run without the lock, so they may call back into the network.
    for (auto& w : work) w();
    for (const auto& o : out) ((*o.ad).*o.event).emit(o.notice);
}

} // namespace eng::ads
