/*
 * Checks that a LookAt component turns its object's forward axis towards a target in world space,
 * although the object hangs under a rotated parent. ArrowWorld builds the scene and runs the first
 * frame, after which the tests move the goal or the vehicle, step one frame and measure the
 * remaining angle. The second test covers a target that is absent, set from code, and then
 * destroyed.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "engine/kits/flight/register_flight_kit.hpp"

using nlohmann::json;

namespace {

// Lengths do not matter, but neither vector may be zero. The clamp is needed because rounding can
// push the dot product of two parallel unit vectors just past 1, where acos gives NaN.
float degreesBetween(eng::Vec3 a, eng::Vec3 b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

// The pointer arrow rides on a turned, leaning vehicle and points at the goal.
struct ArrowWorld {
    test::HeadlessWorld world;
    // Takes JSON rather than a string so that a test can pass nullptr, which becomes a null target
    // in the scene.
    explicit ArrowWorld(json target) {
        eng::registerFlightKit(world.engine().types());
        const json arrow = {{"name", "Arrow"},
                            {"position", {0, 1.5, 0}},
                            {"rotation", {0, 45, 0}},
                            {"components", json::array({{{"type", "LookAt"}, {"target", target}}})}};
        world.loadScene("Arrow", json::array({
                                     {{"name", "Goal"}, {"position", {0, 0, 0}}},
                                     {{"name", "Bike"}, {"position", {5, 20, -3}}, {"rotation", {10, 30, -15}},
                                      {"children", json::array({arrow})}},
                                 }));
        world.frames(1);
    }
    eng::Transform& arrow() { return world.object("/Bike/Arrow").transform(); }
    eng::Transform& goal() { return world.object("/Goal").transform(); }
};

} // namespace

TEST(LookAtTest, PointsTheForwardAxisAtTheTargetWhereverItIs) {
    ArrowWorld w("/Goal");
    const eng::Vec3 places[] = {{40, 25, 60}, {-30, 0, -80}, {0, -100, 0}, {5, 80, -3}, {-3, 21, -2}, {1000, 20, 0}};
    for (const eng::Vec3& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y << "," << place.z);
        w.goal().setPosition(place);
        w.world.frames(1);
        EXPECT_LT(degreesBetween(w.arrow().forward(), place - w.arrow().position()), 1.f);
        // The up check is left out for directions steeper than about 64 degrees (asin 0.9), such
        // as the goal straight above the bike: there even an upright arrow's up axis is nearly
        // horizontal.
        if (std::abs(glm::normalize(place - w.arrow().position()).y) < 0.9f) {
            EXPECT_GT(w.arrow().up().y, 0.f) << "stays upright";
        }
    }

    // It keeps pointing while its vehicle moves and turns.
    w.world.object("/Bike").transform().setEulerAngles({0, 200, 30});
    w.world.object("/Bike").transform().setPosition({-50, 5, 10});
    w.world.frames(1);
    EXPECT_LT(degreesBetween(w.arrow().forward(), w.goal().position() - w.arrow().position()), 1.f);
}

TEST(LookAtTest, WithoutATargetKeepsItsOrientationUntilOneIsSet) {
    ArrowWorld w(nullptr);
    const eng::Quat before = w.arrow().rotation();
    w.world.frames(10);
    // inverse(before) * after is the rotation between the two orientations, so its angle is near
    // zero when nothing turned.
    EXPECT_LT(glm::angle(glm::inverse(before) * w.arrow().rotation()), 1e-3f);

    w.world.component<eng::LookAt>("/Bike/Arrow").setTarget(&w.world.object("/Goal"));
    w.world.frames(1);
    EXPECT_LT(degreesBetween(w.arrow().forward(), w.goal().position() - w.arrow().position()), 1.f);

    // A target that goes away leaves the arrow where it pointed last.
    const eng::Quat pointing = w.arrow().rotation();
    w.world.engine().destroy(w.world.object("/Goal"));
    w.world.frames(3);
    EXPECT_LT(glm::angle(glm::inverse(pointing) * w.arrow().rotation()), 1e-3f);
}
