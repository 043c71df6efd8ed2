/*
 * Follows the switch between riding and flying through the real gameplay scene. Start_flying() and
 * EndFly() change the HUD, the rigidbody settings, both controllers, the camera and the vehicle's
 * parts, some at once and others after a delay. The tests advance the clock to just before and
 * just after those delays. The tutorial preference passed to start() decides whether take-off
 * freezes time behind an information panel.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/looks/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/motorbike/bike_follow_camera.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/kits/motorbike/rider_animation.hpp"
#include "engine/kits/rotation_tween.hpp"
#include "engine/physics/rigidbody.hpp"
#include "play/GameController.hpp"
#include "play/UIGameController.hpp"

namespace {

// The game's own gameplay scene, career level 1, vehicle 0.
class FlightSwitchTest : public ::testing::Test {
protected:
    // The scene is read from the game's own files, so the world is asked for a copy of them.
    FlightSwitchTest() : world(test::HeadlessWorld::Options{.copyGameContent = true}) {}
    // With 0 a take-off runs straight on; with 1 it stops at the information panel.
    void start(int tutorial) {
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(1);
        PrefsManager::SetTutorial(tutorial);
        world.loadGameScene("For AI Testing");
        world.frames(2);
    }
    eng::GameObject& bike() { return world.object("/Bike0"); }
    // Dereferences without a check, so it is only for components the vehicle is known to carry.
    template <class T> T& onBike() { return *bike().getComponent<T>(); }
    GameController& game() { return world.component<GameController>("/GameController"); }
    // Reads the object's own flag, not that of its parents, so a child can count as shown while
    // its panel is hidden.
    bool shown(const std::string& path) { return world.object(path).activeSelf(); }
    float timeScale() { return world.engine().time().timeScale(); }
    // Exact float comparison works because the settings are copied from a setup object, not
    // calculated.
    static bool sameSettings(const eng::BodySettings& a, const eng::BodySettings& b) {
        return a.mass == b.mass && a.drag == b.drag && a.angularDrag == b.angularDrag &&
               a.interpolation == b.interpolation && a.freezeRotation == b.freezeRotation;
    }
    eng::BodySettings setUp(const char* path) { return world.component<eng::Rigidbody>(path).settings(); }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(FlightSwitchTest, TakeOffWithoutTheInformationPanelRunsOnAtOnce) {
    start(0);
    // The key stays down through take-off, so the zero throttle checked below shows the input
    // being cut off, not merely absent.
    world.engine().input().press("throttle");
    world.seconds(1);
    game().Start_flying();
    EXPECT_EQ(timeScale(), 1.f) << "released within the take-off call";
    EXPECT_FALSE(shown("/HUD/Controls/Riding"));
    EXPECT_TRUE(shown("/HUD/Controls/Flying"));
    EXPECT_TRUE(shown("/HUD/Controls/FlightPanel"));
    EXPECT_FALSE(shown("/HUD/Controls/Flying/InfoPanel"));
    EXPECT_EQ(game().selectedPlayer.get(), &bike());
    EXPECT_TRUE(sameSettings(onBike<eng::Rigidbody>().settings(), setUp("/GameController/FlyingSetup")));
    auto& bikeController = onBike<eng::MotorbikeController>();
    EXPECT_EQ(bikeController.forwardThrottle, 0.f);
    EXPECT_EQ(bikeController.reverseThrottle, 0.f);
    EXPECT_EQ(bikeController.steerInput, 0.f);
    auto& flight = onBike<eng::FlightController>();
    EXPECT_TRUE(flight.enabled());
    EXPECT_EQ(flight.engineForce, 20.f);
    EXPECT_EQ(flight.controlPanel.get(), &world.object("/HUD/Controls/FlightPanel"));
    EXPECT_EQ(flight.landingDelay, 7.f);
    EXPECT_FALSE(shown("/HUD/Controls/Flying/Down"));
    EXPECT_EQ(world.component<eng::Camera>("/Main Camera").nearClipPlane, 1.5f);
    EXPECT_EQ(world.component<eng::BikeFollowCamera>("/Main Camera").viewMode, 0);

    // The vehicle's look.
    EXPECT_TRUE(shown("/Bike0/Wings"));
    EXPECT_FALSE(shown("/Bike0/Body"));
    EXPECT_FALSE(shown("/Bike0/Shadow"));
    EXPECT_TRUE(world.component<eng::Animator>("/Bike0/Wings").getBool("wingsOpen"));
    EXPECT_TRUE(world.component<eng::RotationTween>("/Bike0/Wings/WingLeft").isPlaying());
    EXPECT_TRUE(onBike<eng::RiderAnimation>().flying);
    EXPECT_TRUE(world.log().contains("length is 2"));

    // The steps add up to 0.9, 1.1, 2.1 and 5.1 s after take-off, one check on either side of the
    // first delay and one just after each later one.
    world.seconds(0.9);
    EXPECT_TRUE(bikeController.enabled());
    EXPECT_FALSE(shown("/Bike0/Wings/JetLeft"));
    world.seconds(0.2);
    EXPECT_FALSE(bikeController.enabled()) << "1 s after take-off";
    world.seconds(1.0);
    EXPECT_TRUE(shown("/Bike0/Wings/JetLeft")) << "2 s after take-off";
    EXPECT_TRUE(shown("/Bike0/Wings/JetRight"));
    world.seconds(3.0);
    EXPECT_TRUE(shown("/HUD/Controls/Flying/Down")) << "5 s after take-off";
}

TEST_F(FlightSwitchTest, TheInformationPanelHoldsEverythingUntilClosedForGood) {
    start(1);
    game().Start_flying();
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_TRUE(shown("/HUD/Controls/Flying/InfoPanel"));
    // Taken by value, so the comparison below is with the old position and not with the live
    // transform.
    const auto before = bike().transform().position();
    // At time scale 0 frames still run but game time stands still: the bike stays put, the landing
    // countdown keeps its 7 s and delayed calls do not fire.
    world.seconds(3);
    EXPECT_EQ(bike().transform().position(), before);
    EXPECT_EQ(onBike<eng::FlightController>().landingDelay, 7.f);
    EXPECT_TRUE(onBike<eng::MotorbikeController>().enabled()) << "the 1 s delayed call waits too";

    world.component<UIGameController>("/HUD/Controls/Flying").HideInfoDontSeeAgain();
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(PrefsManager::GetTutorial(), 0);
    // The 1 s delay starts to run only now that time has resumed, so 1.1 s is just enough.
    world.seconds(1.1);
    EXPECT_FALSE(onBike<eng::MotorbikeController>().enabled());

    // A second flight in the same scene shows that the stored preference is read again at each
    // take-off.
    game().EndFly();
    game().Start_flying();
    EXPECT_EQ(timeScale(), 1.f) << "the next take-off runs without a freeze";
    EXPECT_FALSE(shown("/HUD/Controls/Flying/InfoPanel"));
}

TEST_F(FlightSwitchTest, LandingRestoresRidingAndHidesTheFlyButtonForFiveSeconds) {
    start(0);
    game().Start_flying();
    world.component<eng::Slider>("/HUD/Controls/Flying/Height").setValue(10.f); // no climb: stay low
    world.engine().input().press("left"); // circle near the start, clear of the finish line
    // From take-off the checks fall at 7.2, 7.4, 9.4, 11.9 and 12.4 s. With landing at 7, that
    // puts them after the jets' 0.1 s and the wings' 2 s, then on either side of the Fly button's
    // 5 s.
    world.seconds(7.2); // the automatic landing at the 7-second mark, on the ground
    world.engine().input().release("left");
    EXPECT_FALSE(onBike<eng::FlightController>().enabled());
    EXPECT_TRUE(onBike<eng::MotorbikeController>().enabled());
    EXPECT_TRUE(sameSettings(onBike<eng::Rigidbody>().settings(), setUp("/GameController/RidingSetup")));
    EXPECT_TRUE(shown("/HUD/Controls/Riding"));
    EXPECT_FALSE(shown("/HUD/Controls/Flying"));
    EXPECT_FALSE(shown("/HUD/Controls/FlightPanel"));
    EXPECT_FALSE(shown("/HUD/Controls/Riding/Fly"));
    EXPECT_TRUE(shown("/GroundCollider"));
    EXPECT_EQ(world.component<eng::Camera>("/Main Camera").nearClipPlane, 0.1f);
    EXPECT_TRUE(shown("/Bike0/Body"));
    EXPECT_TRUE(shown("/Bike0/Shadow"));
    EXPECT_FALSE(world.component<eng::Animator>("/Bike0/Wings").getBool("wingsOpen"));
    EXPECT_FALSE(world.component<eng::RotationTween>("/Bike0/Wings/WingLeft").enabled());
    auto& rider = onBike<eng::RiderAnimation>();
    EXPECT_FALSE(rider.flying);
    // The countdown has run for only about 0.2 s since landing, so most of it must be left.
    EXPECT_GT(rider.crashSuspension, 4.5f);

    world.seconds(0.2);
    EXPECT_FALSE(shown("/Bike0/Wings/JetLeft")) << "jets off 0.1 s after landing";
    EXPECT_TRUE(shown("/Bike0/Wings")) << "the wings fold for 2 s";
    world.seconds(2.0);
    EXPECT_FALSE(shown("/Bike0/Wings"));
    world.seconds(2.5);
    EXPECT_FALSE(shown("/HUD/Controls/Riding/Fly"));
    world.seconds(0.5);
    EXPECT_TRUE(shown("/HUD/Controls/Riding/Fly"));
    // The ground collider shown at landing goes away by the time the Fly button is back.
    EXPECT_FALSE(shown("/GroundCollider"));
    EXPECT_TRUE(world.log().contains("crush is On Now "));
}

TEST_F(FlightSwitchTest, BoostShowsTheNitroEffectWhileHeld) {
    start(0);
    game().Start_flying();
    auto& controls = world.component<UIGameController>("/HUD/Controls/Flying");
    // The names read the other way round from what they do: Boostups() switches the boost on and
    // BoostDown() switches it off.
    controls.Boostups();
    EXPECT_TRUE(onBike<eng::FlightController>().boost);
    EXPECT_TRUE(shown("/Bike0/Effects/FlyNitro"));
    controls.BoostDown();
    EXPECT_FALSE(onBike<eng::FlightController>().boost);
    EXPECT_FALSE(shown("/Bike0/Effects/FlyNitro"));
    // No frame runs between the two lines, so the slider has to pass its value on immediately.
    world.component<eng::Slider>("/HUD/Controls/Flying/Height").setValue(33.f);
    EXPECT_EQ(onBike<eng::FlightController>().engineForce, 33.f) << "the height slider drives the engine force";
}

TEST_F(FlightSwitchTest, HeldKeysReachTheBikeOnlyWhileTheRidingControlsAreShown) {
    start(0);
    auto& input = world.engine().input();
    input.press("throttle");
    input.press("left");
    world.seconds(1);
    auto& bikeController = onBike<eng::MotorbikeController>();
    // Proves that the held keys do arrive while riding; without this, the zeros below would say
    // nothing.
    ASSERT_EQ(bikeController.forwardThrottle, 1.f);
    game().Start_flying();
    // Staying under the 1 s delay matters: the controller is still enabled, so its zero inputs
    // come from the hidden riding controls and not from a stopped component.
    world.seconds(0.5); // the motorbike controller is still enabled for another half second
    ASSERT_TRUE(bikeController.enabled());
    EXPECT_EQ(bikeController.forwardThrottle, 0.f);
    EXPECT_EQ(bikeController.steerInput, 0.f);
    world.seconds(1);
    game().EndFly();
    // Neither key was pressed again; the frames let the held state reach the controller through
    // the controls now shown. Left steers towards -1.
    world.frames(2);
    EXPECT_EQ(bikeController.forwardThrottle, 1.f) << "keys still held count again once riding";
    EXPECT_EQ(bikeController.steerInput, -1.f);
}

TEST_F(FlightSwitchTest, LandingCopiesAllFiveRidingSettingsAsTheyAre) {
    start(0);
    auto& riding = world.component<eng::Rigidbody>("/GameController/RidingSetup");
    // The setup is changed at run time, so a landing that restored fixed values, or those from
    // before take-off, would fail the comparison.
    riding.setFreezeRotation(false);
    riding.setMass(321.f);
    game().Start_flying();
    world.seconds(1.5);
    game().EndFly();
    world.frames(3);
    EXPECT_TRUE(sameSettings(onBike<eng::Rigidbody>().settings(), riding.settings()));
    // Checked on its own as well, because the comparison above would also pass if both sides had
    // been set back to true.
    EXPECT_FALSE(onBike<eng::Rigidbody>().settings().freezeRotation);
}
