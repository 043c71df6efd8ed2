/*
 * Drives the rider's trigger handling by handing contacts straight to the engine, with no riding
 * or collisions involved. A test starts a level with a given number of laps, touches objects on a
 * small course by path, and then reads the coins, effects, screens and race clock. The direct
 * results of a touch can be checked at once, while effects that end by themselves need game time
 * to pass. The course holds one object or more for each tag under test.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "common/level_fixtures.hpp"
#include "core/PrefsManager.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "play/CounterUp.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

using nlohmann::json;

namespace {

// The rider's vehicle in a level with screens; contacts are handed over as the physics
// world would after a step.
struct RiderLevel {
    explicit RiderLevel(int laps) { start(laps); }
    // The lap count goes into the rider objects and so has to be known before the scene is loaded.
    // The mode and level are stored ahead of loading for the same reason.
    void start(int laps) {
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(1);
        auto objects = test::levelScreensObjects();
        for (auto& o : test::riderObjects(world, laps)) objects.push_back(o);
        // Marker and Flag start inactive under Finish, so a test can tell whether crossing the
        // line showed them. Rock carries a tag that should trigger nothing.
        objects.push_back({{"name", "Course"}, {"children", {
            {{"name", "Coin1"}, {"tag", "coin"}}, {{"name", "Coin2"}, {"tag", "coin"}}, {{"name", "Coin3"}, {"tag", "coin"}},
            {{"name", "Ring"}, {"tag", "CheckPoint"}}, {{"name", "Blue"}, {"tag", "blueNos"}},
            {{"name", "Yellow"}, {"tag", "yellowNos"}}, {{"name", "Water"}, {"tag", "Water"}},
            {{"name", "Lap"}, {"tag", "LapCounter"}}, {{"name", "Rock"}, {"tag", "Untagged"}},
            {{"name", "Finish"}, {"tag", "Finish"}, {"children", {{{"name", "A"}}, {{"name", "B"}},
                {{"name", "Marker"}, {"active", false}}, {{"name", "Flag"}, {"active", false}}}}}}}});
        world.loadScene("For AI Testing", objects);
        world.frames(1);
        // Clears the balance after the first frame, so that the amounts in the tests count from
        // zero.
        PrefsManager::SetCoinsValue(0);
    }
    // The bike is passed first, as the object receiving the contact, and the touched object
    // second. The call takes effect without a frame, which lets tests check results on the next
    // line.
    void touch(const std::string& path) {
        world.engine().dispatchContact(eng::ContactKind::TriggerEnter, bike(), world.object(path));
    }
    eng::GameObject& bike() { return world.object("/Bike"); }
    bool shown(const std::string& path) { return world.object(path).activeSelf(); }
    test::HeadlessWorld world;
};

class RiderTriggersTest : public ::testing::Test {
protected:
    void start(int laps) { level = std::make_unique<RiderLevel>(laps); }
    void touch(const std::string& path) { level->touch(path); }
    eng::GameObject& bike() { return level->bike(); }
    bool shown(const std::string& path) { return level->shown(path); }
    // Created by start, because the lap count differs per test. The helpers above dereference it,
    // so start has to come first.
    std::unique_ptr<RiderLevel> level;
};

} // namespace

TEST_F(RiderTriggersTest, CoinsAndRingsPayOnceAndTheRingPraises) {
    start(1);
    for (const char* coin : {"/Course/Coin1", "/Course/Coin2", "/Course/Coin3"}) touch(coin);
    touch("/Course/Ring");
    EXPECT_FALSE(shown("/Course/Coin1"));
    EXPECT_FALSE(shown("/Course/Ring"));
    EXPECT_TRUE(shown("/Bike/CoinEffect"));
    EXPECT_TRUE(level->world.component<eng::ParticleSystem>("/Bike/CoinEffect").emitting);
    EXPECT_TRUE(shown("/Bike/RingEffect"));
    EXPECT_TRUE(shown("/Screens/Dialog"));
    // The HUD text follows the balance on the next frame and not during the touch itself.
    level->world.frames(1);
    EXPECT_EQ(level->world.component<eng::Text>("/HudCoins").text, std::to_string(PrefsManager::GetCoinsValue()));
    // The praise dialog and the ring's effect are temporary, and both must be gone by now.
    level->world.seconds(1.6);
    EXPECT_FALSE(shown("/Screens/Dialog"));
    EXPECT_FALSE(shown("/Bike/RingEffect"));
}

TEST_F(RiderTriggersTest, ACoinSparklesForAMomentAndTheNextCoinSparklesAgain) {
    start(1);
    auto& sparkle = level->world.component<eng::ParticleSystem>("/Bike/CoinEffect");
    touch("/Course/Coin1");
    EXPECT_TRUE(sparkle.emitting);
    // The two steps bracket the end of the sparkle: 0.1 s before it the particles still emit, and
    // 0.1 s after it they have stopped.
    level->world.seconds(TriggerObject::kCoinSparkleSeconds - 0.1);
    EXPECT_TRUE(sparkle.emitting);
    level->world.seconds(0.2);
    EXPECT_FALSE(sparkle.emitting);
    EXPECT_TRUE(shown("/Bike/CoinEffect")) << "its sound plays on";
    // The effect object is still active from the first coin, so this proves that emission is
    // restarted even when nothing needs to be activated.
    touch("/Course/Coin2");
    EXPECT_TRUE(sparkle.emitting);
    EXPECT_TRUE(level->world.component<eng::AudioSource>("/Bike/CoinEffect").isPlaying());
}

TEST_F(RiderTriggersTest, CoinValueAndRingValue) {
    start(1);
    touch("/Course/Coin1");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 10);
    // A ring pays 50 on top of the coin's 10, which makes 60.
    touch("/Course/Ring");
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 60);
}

TEST_F(RiderTriggersTest, NitroPickups) {
    start(1);
    // Yellow goes first, while the blue effect is still hidden, to show that picking it up does
    // not light the blue flame.
    touch("/Course/Yellow");
    EXPECT_FALSE(shown("/Course/Yellow"));
    EXPECT_FALSE(shown("/Bike/BlueNitro"));
    touch("/Course/Blue");
    EXPECT_FALSE(shown("/Course/Blue"));
    EXPECT_TRUE(shown("/Bike/BlueNitro"));
    EXPECT_TRUE(level->world.component<eng::AudioSource>("/Bike/BlueNitro").isPlaying());
    auto& flame = level->world.component<eng::ParticleSystem>("/Bike/BlueNitro");
    EXPECT_TRUE(flame.emitting);
    // Checks 0.2 s before and 0.2 s after the flame's set duration.
    level->world.seconds(TriggerObject::kNitroFlameSeconds - 0.2);
    EXPECT_TRUE(flame.emitting);
    level->world.seconds(0.4);
    EXPECT_FALSE(flame.emitting) << "the flame burns out";
}

TEST_F(RiderTriggersTest, WaterFailsAtOnceAndSilencesTheVehicle) {
    start(1);
    // No frame is run after the touch, so the failed screen, the stopped time scale and the
    // silenced engine all have to come from the contact itself.
    touch("/Course/Water");
    EXPECT_TRUE(shown("/Screens/Failed"));
    EXPECT_EQ(level->world.engine().time().timeScale(), 0.f);
    EXPECT_FALSE(shown("/Screens/HUD"));
    EXPECT_EQ(bike().getComponent<eng::AudioSource>()->volume, 0.f);
}

TEST_F(RiderTriggersTest, TwoLapRace) {
    start(2);
    // The first crossing of two ends a lap but not the race: one lap remains in Laps[0], and the
    // HUD moves on to lap 2 of 2.
    touch("/Course/Finish");
    EXPECT_TRUE(shown("/Course/Finish/Marker"));
    EXPECT_TRUE(shown("/Course/Finish/Flag"));
    EXPECT_EQ(level->world.component<eng::Text>("/HudLaps").text, "Laps 2/2");
    EXPECT_EQ(LevelManger::instance->Laps[0], 1);
    level->world.seconds(3.1);
    EXPECT_FALSE(shown("/Course/Finish/Marker"));

    // This crossing counts without touching the lap counter first, unlike after a final finish. It
    // is the last lap, so the clock stops.
    touch("/Course/Finish");
    auto& clock = *bike().getComponent<CounterUp>();
    EXPECT_TRUE(clock.stopTimer);
    const float stopped = clock.secondsCount;
    // The bike stays for about two seconds after the finish: it is still there at 1.9 s and hidden
    // by 2.1 s. The clock must not move during that time.
    level->world.seconds(1.9);
    EXPECT_TRUE(bike().activeSelf());
    level->world.seconds(0.2);
    EXPECT_FALSE(bike().activeSelf());
    EXPECT_EQ(clock.secondsCount, stopped);
}

TEST_F(RiderTriggersTest, SingleLapFinishIsTheLastAndNeedsALapCounterToArmAgain) {
    // A lap count of 0 behaves like 1, so the first crossing is the final one in both cases.
    for (const int laps : {0, 1}) {
        RiderLevel race(laps);
        auto& rider = *race.bike().getComponent<TriggerObject>();
        race.touch("/Course/Finish");
        EXPECT_FALSE(rider.IsOnce) << laps;
        EXPECT_TRUE(race.bike().getComponent<CounterUp>()->stopTimer);
        EXPECT_FALSE(race.shown("/Course/Finish/Marker"));
        // Sets the clock running again by hand, so that a second finish wrongly accepted would
        // show by stopping it.
        race.bike().getComponent<CounterUp>()->stopTimer = false;
        race.touch("/Course/Finish");
        EXPECT_FALSE(race.bike().getComponent<CounterUp>()->stopTimer) << "a disarmed finish does nothing";
        // Touching the lap counter sets IsOnce again, which is what lets the finish count once
        // more.
        race.touch("/Course/Lap");
        EXPECT_TRUE(rider.IsOnce);
    }
}

TEST_F(RiderTriggersTest, OtherTagsAndStayingInsideChangeNothing) {
    start(1);
    touch("/Course/Rock");
    auto& engine = level->world.engine();
    // Entering is what collects a coin. Staying inside or leaving must neither pay nor hide it.
    engine.dispatchContact(eng::ContactKind::TriggerStay, bike(), level->world.object("/Course/Coin1"));
    engine.dispatchContact(eng::ContactKind::TriggerExit, bike(), level->world.object("/Course/Coin1"));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_TRUE(shown("/Course/Coin1"));
    EXPECT_EQ(level->world.log().count(eng::LogLevel::Error), 0u);
}
