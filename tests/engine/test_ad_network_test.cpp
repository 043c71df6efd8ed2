/*
 * Runs ads against the test network on a clock that the tests move themselves. An ad is asked to
 * load or show, the clock moves on, and its state and notices are read afterwards. Handlers run on
 * the network's worker thread, so what they write is read only once the clock call has returned.
 * The last tests cover the JSON settings: a missing file reads as nothing, a faulty one throws,
 * and the engine's own SDK logs the fault and keeps the defaults.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/headless_world.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/ads/test_ad_network.hpp"

using namespace eng::ads;

namespace {

// Which of `count` loads at the given fill rate bring an ad.
std::vector<bool> fills(TestAdNetworkSettings settings, int count) {
    auto network = std::make_shared<TestAdNetwork>(settings);
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < count; ++i) {
        ads.push_back(std::make_shared<InterstitialAd>(network, "unit"));
        ads.back()->loadAd({});
    }
    // One step to 10 seconds, well past the default load time, settles all the loads together. The
    // result keeps the order in which the loads were asked for, which lets two runs be compared
    // load by load.
    network->advance(10.0);
    std::vector<bool> loaded;
    for (const auto& ad : ads) loaded.push_back(ad->isLoaded());
    return loaded;
}

TEST(TestAdNetwork, LoadsLandAfterTheirTimeWithNoticesFromTheWorkerThread) {
    test::HeadlessWorld world;
    auto& sdk = AdsSdk::install(world.engine(), {});
    auto ad = sdk.createRewarded("unit");
    // Atomic because the handler runs on the worker thread. The plain `from` is written before the
    // increment, so once the test reads 1 here it also sees the thread id; keep that order.
    std::atomic<int> loaded{0};
    std::thread::id from;
    ad->OnAdLoaded += [&](const AdNotice& n) {
        from = std::this_thread::get_id();
        EXPECT_EQ(n.unitId, "unit");
        ++loaded;
    };
    ad->loadAd({});
    // The default load time lies between the two steps: nothing at 0.4 seconds, loaded by 0.6.
    world.seconds(0.4);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    world.seconds(0.2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(from, sdk.network().workerThread());
    EXPECT_NE(from, std::this_thread::get_id());
}

TEST(TestAdNetwork, AnSdkMadeLateInARunCountsItsFirstLoadFromNow) {
    test::HeadlessWorld world;
    // Five seconds pass before the SDK exists. A network that counted from zero would find the
    // load overdue at its first step, and the check at 0.4 seconds would fail.
    world.seconds(5.0);
    auto& sdk = AdsSdk::install(world.engine(), {});
    auto ad = sdk.createInterstitial("unit");
    ad->loadAd({});
    world.seconds(0.4);
    EXPECT_FALSE(ad->isLoaded());
    world.seconds(0.2);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(TestAdNetwork, TheFillRateDecidesTheSameLoadsOnEveryRunOfOneSeed) {
    TestAdNetworkSettings settings;
    settings.interstitial.fillRate = 0.5;
    const auto first = fills(settings, 40);
    EXPECT_EQ(fills(settings, 40), first);
    // Half of 40 loads is 20; the bounds accept 9 to 31, wide enough for an uneven draw but not
    // for a rate that is ignored.
    const auto served = std::count(first.begin(), first.end(), true);
    EXPECT_GT(served, 8);
    EXPECT_LT(served, 32);
    settings.seed = 7;
    EXPECT_NE(fills(settings, 40), first);
    settings.interstitial.fillRate = 0.0;
    EXPECT_EQ(fills(settings, 5), std::vector<bool>(5, false));
}

// advance() takes a point in time, not a step. The video opens at 1.0 and lasts 2 seconds, so at
// 2.0 one second is left and at 3.0 it may be closed.
TEST(TestAdNetwork, AVideoCountsDownThenRewardsOnceAndClosesOnlyAfterItsEnd) {
    TestAdNetworkSettings settings;
    settings.videoSeconds = 2.0;
    auto shared = std::make_shared<TestAdNetwork>(settings);
    TestAdNetwork& network = *shared;
    auto ad = std::make_shared<RewardedAd>(shared, "video");
    std::vector<std::string> notices; // written on the worker, read after advance() returns
    ad->OnAdOpening += [&](const AdNotice&) { notices.push_back("opening"); };
    ad->OnUserEarnedReward += [&](const AdNotice& n) { notices.push_back("reward " + n.reward->type); };
    ad->OnAdClosed += [&](const AdNotice&) { notices.push_back("closed"); };
    ad->OnAdFailedToShow += [&](const AdNotice&) { notices.push_back("failed to show"); };
    ad->show();
    network.advance(0.0);
    EXPECT_EQ(notices, std::vector<std::string>{"failed to show"}) << "not loaded yet";
    ad->loadAd({});
    network.advance(1.0);
    ad->show();
    // The same time again: the show is handled without the clock moving, so the countdown starts
    // at exactly 1.0.
    network.advance(1.0);
    ASSERT_TRUE(network.overlay());
    EXPECT_EQ(network.overlay()->caption(), "Test rewarded video");
    network.advance(2.0);
    EXPECT_DOUBLE_EQ(network.overlay()->secondsLeft(), 1.0);
    // Asked with a second still to run, this close has no effect, and the overlay is still up at
    // 2.5 and 3.0. Only the request made after the end closes it.
    network.requestClose();
    network.advance(2.5);
    EXPECT_TRUE(network.overlay()) << "the close button comes at the end";
    network.advance(3.0);
    EXPECT_TRUE(network.overlay()->closable);
    network.advance(4.0);
    network.requestClose();
    network.advance(4.1);
    EXPECT_FALSE(network.overlay());
    EXPECT_EQ(notices, (std::vector<std::string>{"failed to show", "opening", "reward coins", "closed"}));
    ad->show();
    network.advance(5.0);
    EXPECT_EQ(notices.back(), "failed to show") << "a shown ad is used up";
}

TEST(TestAdNetwork, SettingsFileSetsEveryKindAndOverridesOne) {
    test::TempDir dir;
    dir.write("ads.json", R"({"fillRate": 0.8, "loadSeconds": 2, "failureMessage": "Offline.", "videoSeconds": 4,
                              "seed": 9, "rewarded": {"fillRate": 0, "failureCode": 2}})");
    // Top-level keys apply to every kind, and a kind's own object replaces just the keys it names.
    // Rewarded ads therefore get fill rate 0 and code 2 but keep the shared "Offline." message.
    const auto read = readTestAdNetworkSettings(dir.path() / "ads.json");
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->banner.fillRate, 0.8);
    EXPECT_DOUBLE_EQ(read->interstitial.loadSeconds, 2.0);
    EXPECT_EQ(read->interstitial.failureMessage, "Offline.");
    EXPECT_DOUBLE_EQ(read->rewarded.fillRate, 0.0);
    EXPECT_EQ(read->rewarded.failureCode, 2);
    EXPECT_EQ(read->rewarded.failureMessage, "Offline.");
    EXPECT_DOUBLE_EQ(read->videoSeconds, 4.0);
    EXPECT_EQ(read->seed, 9u);
    EXPECT_FALSE(readTestAdNetworkSettings(dir.path() / "none.json"));
}

TEST(TestAdNetwork, ABadSettingsFileNamesTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Keys are matched by exact case and by place: videoSeconds is accepted at the top level but
    // unknown inside a kind, where the message puts the kind's name in front.
    const Case cases[] = {
        {R"({"fillrate": 1})", "fillrate: unknown key"},
        {R"({"fillRate": 2})", "fillRate must be between"},
        {R"({"banner": {"videoSeconds": 1}})", "banner.videoSeconds: unknown key"},
        {R"({"rewarded": 3})", "rewarded must be an object"},
        {R"({"seed": "x"})", "seed must be a number"},
        {"{not json", "is not JSON"},
        {"[1]", "must hold one JSON object"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dir.write("ads.json", c.text);
        try {
            readTestAdNetworkSettings(dir.path() / "ads.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(TestAdNetwork, TheEnginesSdkFallsBackToTheDefaultsOnABadFile) {
    test::TempDir content, data;
    // The file must be in the data directory before the SDK is first asked for, since the settings
    // come from there and not from the content directory.
    data.write("ads-test-network.json", R"({"fillRate": "all"})");
    auto config = test::quietConfig(content.path());
    config.dataDir = data.path();
    eng::Engine engine(config);
    auto& sdk = AdsSdk::of(engine);
    EXPECT_DOUBLE_EQ(sdk.network().settings().rewarded.fillRate, 1.0);
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().message.find("ads-test-network.json: fillRate must be a number"), std::string::npos);
}

} // namespace
