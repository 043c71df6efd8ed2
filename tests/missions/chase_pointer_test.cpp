// The chase pointers: which object they turn to, and when.
#include <gtest/gtest.h>

#include <cmath>

#include "common/headless_world.hpp"
#include "missions/ArrowPointer.hpp"

using nlohmann::json;

namespace {

// Heading of the pointer's forward axis, degrees 0..360 (0 = +Z, 90 = +X).
float yawOf(eng::GameObject& pointer) {
    const eng::Vec3 f = pointer.transform().rotation() * eng::kForward;
    return std::fmod(std::atan2(f.x, f.z) * 180.f / static_cast<float>(M_PI) + 360.f, 360.f);
}

float apart(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

// The thief east of the pointer, the evidence west of it; the pointer starts facing north.
json chaseObjects(const json& pointer, bool evidenceActive = true) {
    return {
        {{"name", "Thief"}, {"tag", "Enemy"}, {"position", {10, 0, 0}}},
        {{"name", "Evidence"}, {"tag", "Proof"}, {"active", evidenceActive}, {"position", {-10, 0, 0}}},
        {{"name", "Pointer"}, {"components", {pointer}}},
    };
}

} // namespace

TEST(ChasePointerTest, TurnsToTheThiefOrTheEvidenceOnlyAfterItsWait) {
    struct Case {
        const char* name;
        json pointer;
        bool evidenceActive;
        float before, after; // heading shown just before and just after 2 s
    };
    const Case cases[] = {
        {"chase", {{"type", "ArrowPointer"}}, true, 0.f, 90.f},
        {"investigation", {{"type", "ArrowPointer"}, {"isInvestigatedLevel", true}}, true, 0.f, 270.f},
        {"investigation without evidence", {{"type", "ArrowPointer"}, {"isInvestigatedLevel", true}}, false, 0.f, 0.f},
        {"thief pointer, no wait", {{"type", "ArrowThiefPointer"}}, true, 90.f, 90.f},
    };
    for (const Case& c : cases) {
        test::HeadlessWorld world;
        world.loadScene("Chase", chaseObjects(c.pointer, c.evidenceActive));
        world.seconds(1.9);
        EXPECT_LT(apart(yawOf(world.object("/Pointer")), c.before), 1.f) << c.name;
        world.seconds(0.3);
        EXPECT_LT(apart(yawOf(world.object("/Pointer")), c.after), 1.f) << c.name;
    }
}

TEST(ChasePointerTest, FollowsTheEvidenceAsItMovesAndWaitsOutAPause) {
    test::HeadlessWorld world;
    world.loadScene("Chase", chaseObjects({{"type", "ArrowPointer"}, {"isInvestigatedLevel", true}}));
    world.frames(1);
    world.engine().time().setTimeScale(0.f);
    world.seconds(5.0); // paused: the 2 s wait does not run
    EXPECT_FALSE(world.component<ArrowPointer>("/Pointer").enemy);
    world.engine().time().setTimeScale(1.f);
    world.seconds(2.2);
    ASSERT_EQ(world.component<ArrowPointer>("/Pointer").enemy.get(), &world.object("/Evidence"));

    world.object("/Evidence").transform().setPosition({0.f, 0.f, -10.f}); // carried off to the south
    world.seconds(0.1);
    EXPECT_LT(apart(yawOf(world.object("/Pointer")), 180.f), 1.f);

    // ShowPointer on a chase pointer swaps it from the thief to the evidence.
    world.component<ArrowPointer>("/Pointer").enemy = &world.object("/Thief");
    world.component<ArrowPointer>("/Pointer").ShowPointer();
    EXPECT_EQ(world.component<ArrowPointer>("/Pointer").enemy.get(), &world.object("/Evidence"));
}
