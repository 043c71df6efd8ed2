/*
 * Checks two camera components in two ways: their static angle helpers with plain numbers, and
 * their placement in a headless scene built from JSON. The scene tests load the objects, advance
 * one or two frames and read the transforms back. Targets are given by path, so the target object
 * has to be in the same scene.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "missions/CameraFollow.hpp"
#include "missions/OrbitCamera.hpp"

using nlohmann::json;

TEST(CameraFollowTest, TurnsTheShortWayRound) {
    EXPECT_NEAR(CameraFollow::lerpAngle(350.f, 10.f, 0.5f), 0.f, 1e-3f);
    // From 10 to 350 the short way is -20, and a quarter of that is -5, giving 5; interpolating
    // the raw numbers would give 95.
    EXPECT_NEAR(CameraFollow::lerpAngle(10.f, 350.f, 0.25f), 5.f, 1e-3f);
    EXPECT_NEAR(CameraFollow::lerpAngle(90.f, 270.f, 0.f), 90.f, 1e-3f);
    EXPECT_NEAR(CameraFollow::lerpAngle(350.f, 10.f, 3.f), 10.f, 1e-3f); // factor clamped to 1
}

TEST(CameraFollowTest, ALongFrameSnapsBehindTheTargetAndAnUnsetTargetLeavesItStill) {
    test::HeadlessWorld world;
    world.loadScene("Cams", {
        {{"name", "Target"}, {"position", {0, 2, 0}}, {"rotation", {0, 90, 0}}},
        {{"name", "Follow"}, {"position", {0, 0, -30}}, {"components", {{{"type", "CameraFollow"}, {"target", "/Target"}, {"heightDamping", 3}}}}},
        {{"name", "Idle"}, {"position", {1, 2, 3}}, {"components", {{{"type", "CameraFollow"}}}}},
    });
    world.frames(1, 1.0); // the engine takes a third of a second of it: dt x damping = 1 for both
    const eng::Vec3 p = world.object("/Follow").transform().position();
    EXPECT_NEAR(p.x, -10.f, 1e-3f); // 10 behind a target facing +X
    EXPECT_NEAR(p.y, 7.f, 1e-3f);   // 5 above it
    EXPECT_NEAR(p.z, 0.f, 1e-3f);
    EXPECT_NEAR(world.object("/Follow").transform().eulerAngles().y, 90.f, 0.5f); // facing it
    EXPECT_EQ(world.object("/Idle").transform().position(), (eng::Vec3{1.f, 2.f, 3.f}));
}

TEST(OrbitCameraTest, PitchWrapsOnceAndIsHeldInsideItsLimits) {
    struct Case { float in, out; };
    // Wrapping comes before clamping: 400 loses one turn and becomes 40, and -370 gains one and
    // becomes -10. Clamped first, they would end at 80 and -20.
    for (const Case c : {Case{100.f, 80.f}, Case{-30.f, -20.f}, Case{45.f, 45.f}, Case{400.f, 40.f}, Case{-370.f, -10.f}})
        EXPECT_EQ(OrbitCamera::clampAngle(c.in, -20.f, 80.f), c.out) << c.in;
}

TEST(OrbitCameraTest, CirclesItsTargetAtItsDistance) {
    test::HeadlessWorld world;
    world.loadScene("Cams", {
        {{"name", "Target"}, {"position", {5, 0, 5}}},
        {{"name", "Orbit"}, {"components", {{{"type", "OrbitCamera"}, {"target", "/Target"}, {"distance", 4}}}}},
    });
    world.frames(1);
    auto& orbit = world.component<OrbitCamera>("/Orbit");
    // Writes past the upper limit directly; the next frame has to pull the field itself back to
    // 80, not just the angle used for placement.
    orbit.y = 100.f;
    world.frames(1);
    EXPECT_EQ(orbit.y, 80.f);
    EXPECT_NEAR(glm::distance(world.object("/Orbit").transform().position(), eng::Vec3{5.f, 0.f, 5.f}), 4.f, 1e-3f);
}
