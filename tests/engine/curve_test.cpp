/*
 * Checks curve evaluation against fixed expected values, then the JSON form of curve keys. The
 * first test builds curves directly; the second registers a component with a curve field and goes
 * through the scene loader and the type registry, reading keys in, writing them back and rejecting
 * malformed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/headless_world.hpp"
#include "engine/base/curve.hpp"

using eng::Curve;

TEST(CurveTest, EvaluatesLikeAnAnimationCurve) {
    // An infinite out-tangent marks a step: the segment keeps its first key's value instead of
    // moving towards the next.
    const float step = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Curve::Key> keys;
        float at;
        float value;
    };
    // The eased values follow the cubic Hermite form. With flat tangents at 0.25: 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625. An out-tangent of 4 adds 4 * 0.140625 = 0.5625, which makes 0.71875.
    const Case cases[] = {
        {"no keys", {}, 3.f, 0.f},
        {"before the first key holds it", {{1.f, 2.f}, {2.f, 4.f}}, 0.f, 2.f},
        {"after the last key holds it", {{1.f, 2.f}, {2.f, 4.f}}, 9.f, 4.f},
        {"keys without tangents: straight lines", {{0.f, 0.f}, {2.f, 4.f}}, 0.5f, 1.f},
        {"flat tangents ease in and out", {{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}, 0.25f, 0.15625f},
        {"flat tangents meet halfway", {{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}, 0.5f, 0.5f},
        {"steep out-tangent overshoots early", {{0.f, 0.f, 0.f, 4.f}, {1.f, 1.f, 0.f, 0.f}}, 0.25f, 0.71875f},
        {"a step holds the first value", {{0.f, 1.f, 0.f, step}, {1.f, 5.f}}, 0.99f, 1.f},
        {"keys given out of order", {{2.f, 4.f}, {0.f, 0.f}}, 1.f, 2.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Curve(c.keys).evaluate(c.at), c.value, 1e-5f);
    }
}

TEST(CurveTest, SceneKeysMayCarryTangentsAndRoundTrip) {
    test::HeadlessWorld world;
    struct Curvy : eng::Component {
        eng::Curve curve;
    };
    world.engine().types().add<Curvy>("Curvy").field("curve", &Curvy::curve);
    // A key is time and value, optionally followed by the in- and out-tangent; null stands for a
    // tangent that is not given.
    const nlohmann::json keys = {{0, 0, nullptr, 0}, {1, 1, 0, "step"}, {2, 3}};
    world.loadScene("Curves", nlohmann::json::array({{{"name", "C"}, {"components", {{{"type", "Curvy"}, {"curve", keys}}}}}}));
    world.frames(1);
    const auto& curve = world.component<Curvy>("/C").curve;
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_TRUE(std::isinf(curve.keys()[1].outTangent));
    // A straight line from (1, 1) to (2, 3) would give 2 here.
    EXPECT_NEAR(curve.evaluate(1.5f), 1.f, 1e-6f) << "stepped";
    const auto* info = world.engine().types().find("Curvy");
    EXPECT_EQ(info->field("curve")->write(static_cast<const eng::Component*>(&world.component<Curvy>("/C"))), keys);

    for (const auto& bad : {nlohmann::json::array({{0, 1, 2}}), nlohmann::json::array({{0, 1, "up", 0}})}) {
        world.loadScene("Bad", nlohmann::json::array({{{"name", "C"}, {"components", {{{"type", "Curvy"}, {"curve", bad}}}}}}));
        // The scene is built at the next frame, so the error comes from frames() and not from
        // loadScene().
        EXPECT_THROW(world.frames(1), eng::ContentError) << bad.dump();
    }
}
