/*
 * Runs the level manager's start-up in a headless world and checks what the stored mode, level and
 * vehicle index turn into: which layout is active, which vehicle template is spawned and where it
 * stands. The scene is built in code, and most tests go through the fixture, which stores the
 * preferences, loads the scene and runs one frame. Later steps then advance game time or call the
 * manager directly. The remaining tests cover the coin refresh, the HUD balance, sound, start
 * order and two kinds of bad scene or preference data.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/ui/ui.hpp"
#include "play/LevelCompleteScript.hpp"
#include "play/LevelManger.hpp"
#include "play/TriggerObject.hpp"

using nlohmann::json;

namespace {

constexpr int kLayouts = 21;
constexpr int kVehicles = 4;

// Gives each layout its own point, with x and z growing at different rates, so a vehicle on the
// wrong start cannot pass by chance. Layout 2, for example, starts at {20, 0.5, 6}.
eng::Vec3 startOf(int layout) { return {10.f * layout, 0.5f, 3.f * layout}; }

// A gameplay scene with 21 layouts and start points, four vehicle templates (each with an
// arrow, a sound on the root, one on an active and one on an inactive child), ten free-ride
// coins and a HUD coin text.
json levelScene(const test::HeadlessWorld& world) {
    for (int v = 0; v < kVehicles; ++v) {
        const std::string name = "Vehicle" + std::to_string(v);
        // The scene refers to these files by path, so they are written before it is loaded. The
        // arrow reference is an absolute path that begins with the vehicle's own name, as in
        // "/Vehicle2/Arrow".
        world.writeContent("templates/" + name + ".json", json{
            {"name", name}, {"tag", "Player"},
            {"components", {{{"type", "TriggerObject"}, {"arrow", "/" + name + "/Arrow"}},
                            {{"type", "CounterUp"}},
                            {{"type", "AudioSource"}, {"volume", 0.7}}}},
            {"children", {{{"name", "Arrow"}},
                          {{"name", "Engine"}, {"components", {{{"type", "AudioSource"}, {"volume", 0.9}}}}},
                          {{"name", "Horn"}, {"active", false}, {"components", {{{"type", "AudioSource"}, {"volume", 0.6}}}}}}}}.dump());
    }
    json levels = json::array(), starts = json::array(), layoutRefs = json::array(), players = json::array(),
         positions = json::array(), coins = json::array();
    for (int i = 0; i < kLayouts; ++i) {
        // Each layout begins inactive, so one found active after the start was switched on during
        // it.
        levels.push_back({{"name", "Level" + std::to_string(i + 1)}, {"active", false}});
        const auto p = startOf(i);
        // The yaw differs per start point as well: Start3 is index 2 and faces 20 degrees.
        starts.push_back({{"name", "Start" + std::to_string(i + 1)}, {"position", {p.x, p.y, p.z}}, {"rotation", {0, 10 * i, 0}}});
        layoutRefs.push_back("/Levels/Level" + std::to_string(i + 1));
        positions.push_back({{"playerposition", "/Starts/Start" + std::to_string(i + 1)}});
    }
    for (int v = 0; v < kVehicles; ++v) players.push_back("templates/Vehicle" + std::to_string(v) + ".json");
    for (int c = 0; c < 10; ++c) coins.push_back({{"name", "Coin" + std::to_string(c)}, {"tag", "coin"}});
    // The order of this array is relied on below: the manager object is entry 5 and LevelManger is
    // its first component. Adding an object ahead of it, or a component ahead of LevelManger,
    // means changing the test that edits the entry by index.
    return json::array({
        {{"name", "Environment"}, {"active", false}},
        {{"name", "Levels"}, {"children", levels}},
        {{"name", "Starts"}, {"children", starts}},
        {{"name", "FreeRide"}, {"children", {{{"name", "Start"}, {"position", {500, 1, 500}}, {"rotation", {0, 135, 0}}},
                                             {{"name", "Coins"}, {"active", false}, {"children", coins}}}}},
        {{"name", "HUD"}, {"children", {{{"name", "Coins"}, {"components", {{{"type", "Text"}}}}}}}},
        {{"name", "LevelManager"},
         {"components", {{{"type", "LevelManger"}, {"Levels", layoutRefs}, {"Players", players},
                          {"Playerpositions", positions}, {"AllCoins", "/FreeRide/Coins"},
                          {"carPositionFreeMode", "/FreeRide/Start"}, {"Env", "/Environment"},
                          {"CoinInGamePlay", "/HUD/Coins"}, {"Laps", json::array()}, {"reward", json::array()}},
                         {{"type", "AudioSource"}}}}},
    });
}

class LevelStartTest : public ::testing::Test {
protected:
    // Stores the preferences first, because the scene's components read them while starting, then
    // runs one frame so that starting has happened by the time the test looks.
    void start(const std::string& mode, int level, int vehicle = 0) {
        PrefsManager::SetGameMode(mode);
        PrefsManager::SetCurrentLevel(level);
        PrefsManager::SetSelectedPlayerValue(vehicle);
        world.loadScene("For AI Testing", levelScene(world));
        world.frames(1);
    }
    LevelManger& manager() { return world.component<LevelManger>("/LevelManager"); }
    // Dereferences the spawned vehicle, so it may be used only after a start that produced one.
    // The test with a bad vehicle index asks the manager for selectPlayer instead.
    eng::GameObject& vehicle() { return *manager().selectPlayer; }
    // Returns zero-based layout indexes, while the object names count from one: an active "Level3"
    // is reported as 2. Collecting them in a list also exposes a second layout left on by mistake.
    std::vector<int> activeLayouts() {
        std::vector<int> active;
        for (int i = 0; i < kLayouts; ++i)
            if (world.object("/Levels/Level" + std::to_string(i + 1)).activeSelf()) active.push_back(i);
        return active;
    }

    test::HeadlessWorld world;
};

void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

} // namespace



TEST_F(LevelStartTest, FreeRideShowsTheCoinsAndPlacesTheVehicleOnTheFreeRideStart) {
    // A career level of 5 is stored on purpose. Free ride has to ignore it, which shows in the
    // empty list of active layouts and in currentLevel staying at 0.
    start("free", 5, 2);
    ASSERT_TRUE(manager().selectPlayer);
    EXPECT_EQ(LevelManger::instance, &manager());
    EXPECT_TRUE(world.object("/FreeRide/Coins").activeSelf());
    EXPECT_TRUE(world.object("/Environment").activeSelf());
    expectNear(vehicle().transform().position(), {500, 1, 500});
    EXPECT_NEAR(vehicle().transform().eulerAngles().y, 135, 1e-3);
    EXPECT_FALSE(vehicle().getComponent<TriggerObject>()->arrow->activeSelf());
    EXPECT_TRUE(activeLayouts().empty());
    EXPECT_EQ(manager().currentLevel, 0); // keeps the scene's value
}

TEST_F(LevelStartTest, CareerLevelNumberSelectsItsLayoutAndStartPoint) {
    // Levels 1 to 21 map to layout level - 1, and larger numbers fall back to layout 0. Level 40
    // tells this apart from wrapping around, since (40 - 1) % 21 would give layout 18.
    const struct { int level; int layout; } cases[] = {{1, 0}, {2, 1}, {21, 20}, {22, 0}, {40, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Each case gets its own world, so a layout switched on by the previous case cannot affect
        // the next one.
        test::HeadlessWorld fresh;
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(c.level);
        fresh.loadScene("For AI Testing", levelScene(fresh));
        fresh.frames(1);
        auto& m = fresh.component<LevelManger>("/LevelManager");
        EXPECT_EQ(m.currentLevel, c.layout);
        // Checks the whole set, so the test fails both when the expected layout is off and when an
        // extra one is on.
        for (int i = 0; i < kLayouts; ++i)
            EXPECT_EQ(fresh.object("/Levels/Level" + std::to_string(i + 1)).activeSelf(), i == c.layout) << "layout " << i;
        expectNear(m.selectPlayer->transform().position(), startOf(c.layout));
        EXPECT_NEAR(m.selectPlayer->transform().eulerAngles().y, 10.f * c.layout, 1e-3);
        EXPECT_FALSE(fresh.object("/FreeRide/Coins").activeSelf());
        EXPECT_TRUE(m.selectPlayer->getComponent<TriggerObject>()->arrow->activeSelf());
    }
}

TEST_F(LevelStartTest, AnyModeOtherThanFreeIsCareer) {
    start("Career", 3);
    EXPECT_EQ(activeLayouts(), std::vector<int>{2});
}

TEST_F(LevelStartTest, StoredVehicleIndexPicksItsTemplateInEitherMode) {
    for (const std::string mode : {"free", "CareerMode"}) {
        test::HeadlessWorld fresh;
        PrefsManager::SetGameMode(mode);
        // 3 is the last valid index of the four templates, and differs from the default of 0 used
        // by the fixture.
        PrefsManager::SetSelectedPlayerValue(3);
        fresh.loadScene("For AI Testing", levelScene(fresh));
        fresh.frames(1);
        const auto& spawned = *fresh.component<LevelManger>("/LevelManager").selectPlayer;
        EXPECT_EQ(spawned.templatePath(), "templates/Vehicle3.json") << mode;
        EXPECT_EQ(spawned.name(), "Vehicle3");
    }
}

TEST_F(LevelStartTest, FreeRideCoinsComeBackEveryEightSecondsOfGameTime) {
    start("free", 1);
    auto& coin = world.object("/FreeRide/Coins/Coin4");
    // The refresh falls due 8 seconds after the start. At 7.5 the coin is still gone, and at 7.5 +
    // 0.6 = 8.1 it is back.
    coin.setActive(false); // picked up
    world.seconds(7.5);
    EXPECT_FALSE(coin.activeSelf());
    world.seconds(0.6);
    EXPECT_TRUE(coin.activeSelf());

    coin.setActive(false);
    // The second refresh is due at 16 seconds. The clock stands at 8.1 + 7.8 = 15.9 here, just
    // before it, and reaches 16.3 after the next step.
    world.seconds(7.8);
    EXPECT_FALSE(coin.activeSelf());
    world.seconds(0.4);
    EXPECT_TRUE(coin.activeSelf()) << "the refresh repeats";
}

TEST_F(LevelStartTest, CoinRefreshStandsStillWhileTheTimeScaleIsZero) {
    start("free", 1);
    auto& coin = world.object("/FreeRide/Coins/Coin0");
    coin.setActive(false);
    world.engine().time().setTimeScale(0.f);
    // Longer than two refresh periods, so a timer running on real time would have brought the coin
    // back by now.
    world.seconds(20);
    EXPECT_FALSE(coin.activeSelf());
    world.engine().time().setTimeScale(1.f);
    // The full 8 seconds are still needed after the pause, as the 20 seconds at scale zero counted
    // for nothing.
    world.seconds(8.1);
    EXPECT_TRUE(coin.activeSelf());
}

TEST_F(LevelStartTest, HudShowsTheBalanceWithinOneFrame) {
    PrefsManager::SetCoinsValue(40);
    start("CareerMode", 1);
    EXPECT_EQ(world.component<eng::Text>("/HUD/Coins").text, "40");
    // Changes only the stored balance and does not touch the manager, so the new text proves that
    // the HUD reads the balance again after its start.
    PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + 10);
    world.frames(1);
    EXPECT_EQ(world.component<eng::Text>("/HUD/Coins").text, "50");
}

TEST_F(LevelStartTest, ResetPlayerLiftsTheVehicleUprightKeepingItsHeading) {
    start("CareerMode", 1);
    // The reset adds 5 to the height, from 2 to 7, and leaves x and z alone. Of the rotation only
    // the yaw of 30 survives, and the roll of 90 goes to zero.
    vehicle().transform().setPosition({3, 2, 4});
    vehicle().transform().setEulerAngles({0, 30, 90}); // lying on its side
    manager().ResetPlayer();
    expectNear(vehicle().transform().position(), {3, 7, 4});
    const auto euler = vehicle().transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 30, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
}

TEST_F(LevelStartTest, OffAllSoundSilencesTheVehicleButNotItsInactiveChildren) {
    start("CareerMode", 1);
    manager().OffAllSound();
    // The two sources are the one on the vehicle's root and the one on Engine. Horn is inactive,
    // so it is not collected and keeps its volume of 0.6.
    EXPECT_EQ(manager().AllAudioSource.size(), 2u);
    EXPECT_EQ(vehicle().getComponent<eng::AudioSource>()->volume, 0.f);
    EXPECT_EQ(vehicle().findChild("Engine")->getComponent<eng::AudioSource>()->volume, 0.f);
    EXPECT_EQ(vehicle().findChild("Horn")->getComponent<eng::AudioSource>()->volume, 0.6f);
}

TEST_F(LevelStartTest, RemoveAudioSourceDisablesTheManagersOwnSource) {
    start("CareerMode", 1);
    manager().RemoveAudioSource();
    EXPECT_FALSE(world.object("/LevelManager").getComponent<eng::AudioSource>()->enabled());
    // The vehicle's source must stay enabled, since the call concerns just the one on the
    // manager's object.
    EXPECT_TRUE(vehicle().getComponent<eng::AudioSource>()->enabled());
}

namespace {
// Reads the player's vehicle when it starts, as the follow cameras do.
struct VehicleReader : eng::Component {
    bool sawVehicle = false;
    // Tests the instance before following it, so a reader that starts too early records false and
    // does not crash.
    void start() override { sawVehicle = LevelManger::instance && LevelManger::instance->selectPlayer; }
};
} // namespace

TEST_F(LevelStartTest, StartsBeforeComponentsOutsideTheLayoutsThatReadTheVehicle) {
    // The type has to be registered before the scene that names it is loaded.
    world.engine().types().add<VehicleReader>("VehicleReader");
    auto scene = levelScene(world);
    // Put at the front of the scene, so that list order alone would start the camera before the
    // manager. Seeing the vehicle therefore depends on the manager being started ahead of such
    // components.
    scene.insert(scene.begin(), json{{"name", "Camera"}, {"components", {{{"type", "VehicleReader"}}}}});
    world.loadScene("For AI Testing", scene);
    world.frames(1);
    EXPECT_TRUE(world.component<VehicleReader>("/Camera").sawVehicle);
}

TEST_F(LevelStartTest, MissingFreeRideStartIsLoggedAndStopsThere) {
    auto scene = levelScene(world);
    // Entry 5 is the manager object and component 0 its LevelManger, as laid out in levelScene.
    scene[5]["components"][0]["carPositionFreeMode"] = nullptr;
    world.loadScene("For AI Testing", scene);
    // Runs several frames so that the single error counted below also shows that the message is
    // not repeated each frame.
    world.frames(3);
    EXPECT_TRUE(world.log().contains("LevelManger.carPositionFreeMode is not set on /LevelManager"));
    EXPECT_EQ(world.log().count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(world.object("/FreeRide/Coins").activeSelf()); // the step before it ran
    EXPECT_TRUE(world.object("/FreeRide/Coins/Coin0").activeSelf());
}

TEST_F(LevelStartTest, VehicleIndexOutsideThePlayersIsLoggedNotACrash) {
    // Valid indexes are 0 to 3. With 7 no vehicle is spawned, selectPlayer stays empty and the log
    // names the index asked for.
    start("CareerMode", 1, 7);
    EXPECT_FALSE(manager().selectPlayer);
    EXPECT_TRUE(world.log().contains("LevelManger.Players[7]"));
}
