/*
 * Checks where a follow camera settles around a motorbike, how it moves between places and which
 * object it picks as its target. Each test builds a ride from JSON with a road and a camera
 * object, advances frames or seconds, and measures the camera relative to the bike. Fields passed
 * to the helpers are merged into the follow component, so a test states only what it changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/kits/motorbike/bike_follow_camera.hpp"
#include "fixtures/motorbike/motorbike_ride.hpp"

using motorbike_test::json;
using motorbike_test::Ride;

namespace {

json camera(const json& fields = json::object()) {
    // The given fields are merged over the type. The object starts far from any following
    // position, so a camera that has not moved is easy to tell from one in place.
    json follow = {{"type", "BikeFollowCamera"}};
    follow.update(fields);
    return {{"name", "RideCamera"}, {"position", {40, 20, -40}}, {"components", {{{"type", "Camera"}}, follow}}};
}

Ride rideWithCamera(const json& fields = json::object(), bool withHooks = true, json scenery = json::array()) {
    scenery.push_back(motorbike_test::road());
    scenery.push_back(camera(fields));
    // No settling time, so a test sees the camera as it is right after the ride is built.
    return Ride({.scenery = scenery, .withHooks = withHooks, .settleSeconds = 0.0});
}

struct CameraView {
    eng::Vec3 offset; // from the bike
    float aim;        // cosine between the camera's forward and the way to the rider
};

CameraView view(Ride& ride) {
    const eng::Transform& cam = ride.world.object("/RideCamera").transform();
    const eng::Vec3 bike = ride.position();
    // The aim point is one unit above the bike's position. An aim of 1 is dead centre, and the
    // 0.999 used below allows about 2.6 degrees.
    return {cam.position() - bike, glm::dot(cam.forward(), glm::normalize(bike + eng::kUp - cam.position()))};
}

} // namespace

// Each view, for a bike facing +Z: where the camera settles relative to the bike.
TEST(BikeFollowCameraTest, TakesThePlayersVehicleAndSitsBehindItInEachView) {
    struct Case {
        int viewMode;
        float behind; // metres
        float above;  // metres
    };
    // viewMode 7 matches none of the three views and is expected to give the distances of view 0.
    for (const Case c : {Case{0, 6.f, 2.5f}, Case{1, 3.2f, 1.6f}, Case{2, 3.f, 14.f}, Case{7, 6.f, 2.5f}}) {
        SCOPED_TRACE(c.viewMode);
        Ride ride = rideWithCamera({{"viewMode", c.viewMode}});
        // The scene names no target here, so the bike must have come from the game's hooks.
        EXPECT_EQ(ride.world.component<eng::BikeFollowCamera>("/RideCamera").target.get(), &ride.bike());
        CameraView v = view(ride);
        EXPECT_NEAR(v.offset.x, 0.f, 0.01f) << "in place from the first frame";
        EXPECT_NEAR(v.offset.z, -c.behind, 0.01f);
        EXPECT_NEAR(v.offset.y, c.above, 0.01f);
        EXPECT_GT(v.aim, 0.999f);

        // Turned to face +X, the camera swings round behind it, not at once.
        ride.bike().transform().setRotation(eng::fromEulerDegrees({0.f, 90.f, 0.f}));
        ride.world.frames(1);
        v = view(ride);
        // For view 0 the new place is x = -6, z = 0. One frame after the turn the camera must have
        // covered less than half of the way on both axes.
        EXPECT_GT(v.offset.x, -c.behind * 0.5f);
        EXPECT_LT(v.offset.z, -c.behind * 0.5f);
        EXPECT_GT(v.aim, 0.999f) << "still keeps the rider in view";
        ride.ride(3.0);
        v = view(ride);
        EXPECT_NEAR(v.offset.x, -c.behind, 0.05f);
        EXPECT_NEAR(v.offset.z, 0.f, 0.05f);
        EXPECT_NEAR(v.offset.y, c.above, 0.05f);
        EXPECT_GT(v.aim, 0.999f);
    }
}

TEST(BikeFollowCameraTest, StaysBehindTheRidingBikeAndEasesIntoAnotherView) {
    Ride ride = rideWithCamera();
    auto& follow = ride.world.component<eng::BikeFollowCamera>("/RideCamera");
    ride.hold("throttle");
    ride.ride(8.0);
    ASSERT_GT(ride.speed(), 110.f);
    CameraView v = view(ride);
    EXPECT_NEAR(v.offset.x, 0.f, 0.05f);
    // Above 110 km/h the bike covers about 0.5 m in a sixtieth of a second, so a camera trailing
    // by even one such frame would miss this 0.1 m tolerance.
    EXPECT_NEAR(v.offset.z, -6.f, 0.1f) << "no lag at speed";
    EXPECT_NEAR(v.offset.y, 2.5f, 0.1f);

    follow.NextView();
    EXPECT_EQ(follow.viewMode, 1);
    ride.world.frames(1);
    v = view(ride);
    // The new view sits at -3.2, so a value still beyond -3.5 after one frame shows the change is
    // gradual.
    EXPECT_LT(v.offset.z, -3.5f) << "eases in";
    ride.ride(2.0);
    v = view(ride);
    EXPECT_NEAR(v.offset.z, -3.2f, 0.05f);
    EXPECT_NEAR(v.offset.y, 1.6f, 0.05f);
    // From view 1, two more steps pass through view 2 and wrap to 0.
    follow.NextView();
    follow.NextView();
    EXPECT_EQ(follow.viewMode, 0) << "round again";
}

TEST(BikeFollowCameraTest, WithoutTheGameItKeepsItsSceneTargetAndWaitsForAVehicle) {
    {
        // With the hooks off no game names a vehicle, so the target written in the scene has to
        // stand.
        Ride ride = rideWithCamera({{"target", "/Bike"}}, /*withHooks=*/false);
        EXPECT_EQ(ride.world.component<eng::BikeFollowCamera>("/RideCamera").target.get(), &ride.bike());
        EXPECT_NEAR(view(ride).offset.z, -6.f, 0.01f);
    }
    {
        // The game's vehicle is another object: it wins over the scene's target.
        json other = {{"name", "Other"}, {"position", {20, 0, 0}}};
        Ride ride = rideWithCamera({{"target", "/Other"}}, true, json::array({other}));
        EXPECT_EQ(ride.world.component<eng::BikeFollowCamera>("/RideCamera").target.get(), &ride.bike());
    }
    {
        // No vehicle yet: the camera stays where it is until the game has one.
        Ride ride({.scenery = json::array({motorbike_test::road(), camera()}), .playerVehicle = "", .settleSeconds = 0.0});
        ride.world.frames(10);
        EXPECT_FALSE(ride.world.component<eng::BikeFollowCamera>("/RideCamera").target);
        // Compared exactly: while it has no target the camera must not drift at all.
        EXPECT_EQ(ride.world.object("/RideCamera").transform().position(), eng::Vec3(40.f, 20.f, -40.f));
        // The path changes after the ride has started, so the camera has to keep asking for the
        // vehicle. One frame must both find it and put the camera in place, without the easing
        // used between views.
        ride.hooks->vehiclePath = "/Bike";
        ride.world.frames(1);
        EXPECT_NEAR(view(ride).offset.z, -6.f, 0.01f) << "taken up where it is";
    }
}
