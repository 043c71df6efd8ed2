/*
 * Checks which target the flight follow camera picks and where it settles relative to it, by
 * stepping a headless world frame by frame. The first test supplies the player's vehicle through a
 * hooks service, which wins over the target written in the scene; the second runs without that
 * service. Types are registered before the scene loads because the scene names its component by
 * type, and one frame must pass before the loaded objects can be looked up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/headless_world.hpp"
#include "engine/kits/flight/flight_follow_camera.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"
#include "engine/kits/vehicle_kit_hooks.hpp"

using nlohmann::json;

namespace {

class VehicleHooks : public eng::VehicleKitHooks {
public:
    eng::GameObject* playerVehicle() override { return vehicle.get(); }
    void riderCrashed(eng::GameObject&) override {}
    void flightLanded(eng::GameObject&) override {}
    eng::GameObject* flightControlPanel() override { return nullptr; }
    // Empty until the test fills it in, so playerVehicle() returns null while the scene is
    // loading.
    eng::ObjectRef vehicle;
};

} // namespace

TEST(FlightFollowCameraTest, SettlesBehindAndAboveAFlyingVehicleAndWatchesIt) {
    test::HeadlessWorld world;
    eng::registerFlightKit(world.engine().types());
    auto hooks = std::make_shared<VehicleHooks>();
    world.engine().setService<eng::VehicleKitHooks>(hooks);
    world.loadScene("Chase", json::array({
        {{"name", "Bike"}, {"position", {0, 40, 0}}},
        {{"name", "Decoy"}, {"position", {100, 0, 100}}},
        {{"name", "Camera"}, {"active", false},
         {"position", {30, 10, -30}},
         {"components", {{{"type", "FlightFollowCamera"}, {"target", "/Decoy"}, {"distance", 12}, {"height", 5}, {"lookHeight", 0}}}}},
    }));
    world.frames(1);
    hooks->vehicle = &world.object("/Bike");
    world.object("/Camera").setActive(true); // starts now, with the player's vehicle known
    world.frames(1);
    auto& camera = world.component<eng::FlightFollowCamera>("/Camera");
    ASSERT_EQ(camera.target.get(), &world.object("/Bike")) << "the player's vehicle, not the scene's target";

    // The bike flies east (+X) at 20 m/s and climbs gently.
    eng::Transform& bike = world.object("/Bike").transform();
    // Yaw 90 turns the forward axis from +Z to +X, so "behind" becomes -X and the expected offset
    // is -12.
    bike.setEulerAngles({0, 90, 0});
    // Eight seconds at 60 frames each: the bike covers 160 units east and climbs 8, long enough
    // for the easing to settle.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        bike.translate({20.f / 60.f, 1.f / 60.f, 0.f});
        world.frames(1);
    }
    const eng::Transform& view = world.object("/Camera").transform();
    const eng::Vec3 offset = view.position() - bike.position();
    EXPECT_NEAR(offset.x, -12.f, 0.5f) << "behind";
    EXPECT_NEAR(offset.z, 0.f, 0.5f);
    EXPECT_NEAR(offset.y, 5.f, 0.5f) << "above, catching up with the climb";
    const eng::Vec3 toBike = glm::normalize(bike.position() - view.position());
    // A dot product above cos(1°) means the view direction is less than one degree off the bike.
    EXPECT_GT(glm::dot(view.forward(), toBike), std::cos(glm::radians(1.f))) << "looking at it";

    // A turn back west swings the camera round behind again.
    bike.setEulerAngles({0, 270, 0});
    for (int frame = 0; frame < 6 * 60; ++frame) {
        bike.translate({-20.f / 60.f, 0.f, 0.f});
        world.frames(1);
    }
    EXPECT_NEAR(view.position().x - bike.position().x, 12.f, 0.5f);
    EXPECT_NEAR(view.position().z - bike.position().z, 0.f, 0.5f);
}

TEST(FlightFollowCameraTest, WithoutTheGameFollowsItsOwnTargetAndFreezesWithGameTime) {
    test::HeadlessWorld world;
    eng::registerFlightKit(world.engine().types());
    world.loadScene("Chase", json::array({
        {{"name", "Decoy"}, {"position", {100, 0, 100}}},
        {{"name", "Camera"}, {"position", {30, 10, -30}},
         {"components", {{{"type", "FlightFollowCamera"}, {"target", "/Decoy"}, {"distance", 12}, {"height", 5}}}}},
    }));
    world.seconds(6.0);
    const eng::Vec3 offset = world.object("/Camera").transform().position() - eng::Vec3{100, 0, 100};
    EXPECT_NEAR(offset.y, 5.f, 0.1f);
    EXPECT_NEAR(offset.z, -12.f, 0.1f) << "behind a target that faces +Z";

    world.engine().time().setTimeScale(0.f);
    // Moving the target far away gives the camera something to chase: with time running its height
    // would head for 55 instead of staying near 5.
    world.object("/Decoy").transform().setPosition({0, 50, 0});
    const eng::Vec3 frozen = world.object("/Camera").transform().position();
    world.seconds(2.0);
    EXPECT_NEAR(world.object("/Camera").transform().position().y, frozen.y, 1e-4f) << "no easing without game time";
}
