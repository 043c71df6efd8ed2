/*
 * Sends a navigation agent around a wall in a small headless level and checks its route, its
 * speed, where it stops and how it takes being moved, paused, halted or switched off. WalledLevel
 * sets up physics and navigation, loads the scene and runs one frame, so that a test starts with
 * an agent ready for orders. The tests then give a destination and step the world, mostly through
 * walk(), which checks every frame it steps as well as the arrival. Many expected values follow
 * from the agent's 3 m/s top speed, 6 m/s² acceleration and 0.5 m stopping distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/headless_world.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/register_navigation.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"

using nlohmann::json;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kFrame = 1.f / 60.f; // seconds
constexpr Vec3 kStart{-5.f, 0.f, 2.f};
// Start and goal face each other across the wall at z = 2, so the straight 10 m line is blocked
// and the shorter way round passes the wall's end at z = 6.
constexpr Vec3 kGoal{5.f, 0.f, 2.f};


// 20 m of ground with a 1 m x 12 m wall across the middle (x in [-0.5, 0.5], z in [-6, 6]),
// and a walker on the -X side.
class WalledLevel {
public:
    // agentFields override the defaults of the same name, and ground replaces the flat box, whose
    // top face is at y = 0 (centre -0.5, height 1). Physics and the component types have to be in
    // place before the scene that uses them is loaded.
    explicit WalledLevel(json agentFields = json::object(), json ground = test::colliderBox("Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f})) {
        auto& engine = world.engine();
        engine.setPhysics(std::make_unique<eng::PhysicsWorld>(engine));
        eng::registerPhysicsComponents(engine.types());
        eng::registerNavigationComponents(engine.types());
        // With these values the agent reaches 3 m/s in 0.5 s and needs 3² / (2 * 6) = 0.75 m to
        // brake from it.
        json agent = {{"type", "NavMeshAgent"}, {"speed", 3.0}, {"acceleration", 6.0}, {"angularSpeed", 360.0},
                      {"stoppingDistance", 0.5}};
        agent.update(agentFields);
        world.loadScene("Walk", json::array({
            {{"name", "Level"},
             {"components", json::array({{{"type", "NavMeshSurface"}}})},
             {"children", json::array({ground, test::colliderBox("Wall", {0.f, 1.5f, 0.f}, {1.f, 3.f, 12.f})})}},
            {{"name", "Walker"}, {"position", {kStart.x, kStart.y, kStart.z}}, {"components", json::array({agent})}},
        }));
        // Lets the components start, so that the agent stands on the ground and can plan a path
        // when a test gives its first order.
        world.frames(1);
    }
    eng::NavMeshAgent& agent() { return world.component<eng::NavMeshAgent>("/Walker"); }
    Vec3 position() { return world.object("/Walker").transform().position(); }
    Vec3 forward() { return world.object("/Walker").transform().forward(); }

    // Steps frames until the agent has no path (or `limit` seconds pass), checking each frame
    // that it keeps out of the wall, on the ground and within its top speed over the ground.
    // Returns the speed of its last step, in metres per second.
    float walk(float limit = 20.f) {
        float lastSpeed = 0.f;
        // The limit becomes a number of frames, about 1200 for 20 s. An agent without a path ends
        // the loop at once, and the result is then 0.
        for (int frame = 0; frame < static_cast<int>(limit / kFrame) && agent().hasPath(); ++frame) {
            const Vec3 before = position();
            world.frames(1, kFrame);
            const Vec3 p = position();
            // Measured over the ground only, so climbing a slope does not add to the speed and
            // trip the limit.
            lastSpeed = glm::distance(Vec2(before.x, before.z), Vec2(p.x, p.z)) / kFrame;
            // The wall's half sizes are widened by 0.25 m, so the agent's centre has to keep that
            // far from the faces: it may not be within 0.75 m in x and 6.25 m in z at once.
            const bool inWall = std::abs(p.x) < 0.5f + 0.25f && std::abs(p.z) < 6.f + 0.25f;
            const bool offGround = std::abs(p.y - groundHeight(p)) > 0.2f;
            const bool tooFast = lastSpeed > agent().speed * 1.01f;
            // Reports the first broken rule and gives up, since an agent that has gone astray
            // would fail again on each further frame.
            if (inWall || offGround || tooFast) {
                ADD_FAILURE() << (inWall ? "inside the wall" : offGround ? "off the ground" : "too fast") << " at " << p.x
                              << ", " << p.y << ", " << p.z << " going " << lastSpeed << " m/s";
                return lastSpeed;
            }
        }
        EXPECT_FALSE(agent().hasPath()) << "still walking after " << limit << " s";
        return lastSpeed;
    }
    test::HeadlessWorld world;
    // Height the ground should have at a point; a test on other terrain must replace it before
    // calling walk().
    std::function<float(Vec3)> groundHeight = [](Vec3) { return 0.f; }; // metres
};

} // namespace

TEST(NavMeshAgentTest, WalksAroundTheWallAndStopsShortOfItsDestination) {
    WalledLevel level;
    auto& agent = level.agent();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(level.position().x, kStart.x) << "stands still without a destination";

    ASSERT_TRUE(agent.setDestination(kGoal));
    EXPECT_TRUE(agent.hasPath());
    // Hugging the wall, the way round is 2 * sqrt(4.5² + 4²) + 1 = 13 m; the clearance the agent
    // keeps from the corners takes it past 14.
    EXPECT_GT(agent.remainingDistance(), 14.f) << "the way round, not the 10 m straight line";

    // Speeds up at its acceleration, then faces the way it walks.
    level.world.seconds(0.25, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity()), 6.f * 0.25f, 0.15f);
    // One second after setting off, twice the 0.5 s needed for top speed, so the agent is cruising
    // and has had time to turn.
    level.world.seconds(0.75, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.f, 0.05f);
    EXPECT_GT(glm::dot(level.forward(), glm::normalize(agent.velocity())), 0.95f);

    // The distance is measured along the path, so it shrinks by what the agent walks: 3 m/s * 0.5
    // s = 1.5 m.
    const float before = agent.remainingDistance();
    level.world.seconds(0.5, kFrame);
    EXPECT_NEAR(before - agent.remainingDistance(), 1.5f, 0.1f);

    EXPECT_LT(level.walk(), 1.f) << "braked into the last step";
    EXPECT_EQ(agent.remainingDistance(), 0.f);
    const float off = glm::distance(level.position(), kGoal);
    EXPECT_LE(off, 0.5f + 0.05f);
    // Checks the stop from the other side: an agent that ignored its stopping distance would end
    // nearer the goal than this.
    EXPECT_GE(off, 0.4f) << "brakes to a stop at the stopping distance, not at the point";
    level.world.frames(2, kFrame);
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
}

TEST(NavMeshAgentTest, PutSomewhereElseItPlansAgainFromThere) {
    WalledLevel level;
    level.agent().setDestination(kGoal);
    level.world.seconds(1.0, kFrame);
    // Across the wall from where it was: its old next corner lies through the wall from here.
    level.world.object("/Walker").transform().setPosition({3.f, 0.f, -4.f});
    // The checks inside walk() matter most here: an agent still heading for its old corner would
    // cut through the wall and fail there.
    level.walk();
    EXPECT_LE(glm::distance(level.position(), kGoal), 0.55f);
}

TEST(NavMeshAgentTest, KeepsItsFeetOnRisingGround) {
    // Terrain over the same 20 m square, climbing 0.1 m per metre along +X.
    json heights = json::array();
    // 20 cells a side need 21 x 21 heights. They are stored row by row along z and depend on x
    // alone, so each row climbs from 0 to 2 m.
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 20; ++x) heights.push_back(0.1 * x);
    WalledLevel level(json::object(), {{"name", "Ground"},
                                       {"position", {-10, 0, -10}},
                                       {"components", json::array({{{"type", "TerrainCollider"}, {"width", 20}, {"depth", 20},
                                                                    {"cellSize", 1.0}, {"heights", heights}}})}});
    // The terrain begins at x = -10, hence the shift: 0.5 m high at the start (x = -5) and 1.5 m
    // at the goal (x = 5). The walker is placed at y = 0, below that surface, and has to be lifted
    // onto it.
    level.groundHeight = [](Vec3 p) { return 0.1f * (p.x + 10.f); };
    EXPECT_NEAR(level.position().y, 0.5f, 0.2f) << "put on the ground when it starts";
    ASSERT_TRUE(level.agent().setDestination({5.f, 1.5f, 2.f}));
    level.walk();
    EXPECT_LE(glm::distance(level.position(), Vec3(5.f, 1.5f, 2.f)), 0.55f);
}

TEST(NavMeshAgentTest, HeadsForTheDestinationOfTheSceneWhenItStarts) {
    // A stopping distance of 0 replaces the default 0.5, so the agent has to come closer to the
    // goal than in the other tests.
    WalledLevel level(json{{"destination", {kGoal.x, kGoal.y, kGoal.z}}, {"stoppingDistance", 0.0}});
    EXPECT_TRUE(level.agent().hasPath());
    level.walk();
    EXPECT_LT(glm::distance(level.position(), kGoal), 0.25f);
}

TEST(NavMeshAgentTest, WritingTheDestinationFieldReplansLikeSetDestination) {
    WalledLevel level;
    level.agent().destination = {-5.f, 0.f, -4.f};
    // Writing the field calls nothing; the agent notices the new value on its next frame, so a
    // path exists only after this step.
    level.world.frames(1, kFrame);
    ASSERT_TRUE(level.agent().hasPath());
    level.walk();
    EXPECT_LT(glm::distance(level.position(), Vec3(-5.f, 0.f, -4.f)), 0.55f);
}

TEST(NavMeshAgentTest, SwitchedOffItStaysAndIgnoresOrdersUntilSwitchedOnAndSentAgain) {
    WalledLevel level;
    auto& agent = level.agent();
    agent.setDestination(kGoal);
    level.world.seconds(2.0, kFrame);
    ASSERT_TRUE(agent.hasPath());

    agent.setEnabled(false);
    const Vec3 stopped = level.position();
    // Checked with no frame in between: switching off drops the path and the velocity at once.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
    level.world.seconds(2.0, kFrame);
    EXPECT_EQ(level.position(), stopped);

    EXPECT_FALSE(agent.setDestination({-5.f, 0.f, -4.f}));
    EXPECT_TRUE(level.world.log().contains("is off"));
    agent.destination = {-8.f, 0.f, 8.f}; // a field write while off is no order either
    level.world.seconds(1.0, kFrame);
    EXPECT_EQ(level.position(), stopped);

    agent.setEnabled(true);
    // The field was last written as (-8, 0, 8) while the agent was off, so this second also shows
    // that switching on does not take that value for a fresh order.
    level.world.seconds(1.0, kFrame);
    EXPECT_EQ(level.position(), stopped) << "the old path is not resumed, nor the orders given while off";
    EXPECT_FALSE(agent.hasPath());

    ASSERT_TRUE(agent.setDestination(kGoal));
    level.walk();
    EXPECT_LE(glm::distance(level.position(), kGoal), 0.55f);
}

TEST(NavMeshAgentTest, TimeScaleZeroHoldsItAndOneLetsItGoOn) {
    WalledLevel level;
    auto& agent = level.agent();
    agent.setDestination(kGoal);
    level.world.seconds(1.5, kFrame);

    level.world.engine().time().setTimeScale(0.f);
    const Vec3 held = level.position();
    const float remaining = agent.remainingDistance();
    level.world.seconds(2.0, kFrame);
    // Exact equality is meant: without game time not even a tiny step may be taken.
    EXPECT_EQ(level.position(), held);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);

    level.world.engine().time().setTimeScale(1.f);
    level.walk();
    EXPECT_LE(glm::distance(level.position(), kGoal), 0.55f);
}

TEST(NavMeshAgentTest, IsStoppedBrakesAndKeepsThePath) {
    WalledLevel level;
    auto& agent = level.agent();
    agent.setDestination(kGoal);
    level.world.seconds(1.5, kFrame);
    agent.isStopped = true;
    // Braking from 3 m/s at 6 m/s² takes off 1.5 m/s in 0.25 s, leaving about 1.5; a full stop
    // takes 0.5 s, so the agent stands still before its position is noted below.
    level.world.seconds(0.25, kFrame);
    EXPECT_GT(glm::length(agent.velocity()), 0.5f) << "brakes at its acceleration, not at once";
    level.world.seconds(0.5, kFrame);
    const Vec3 held = level.position();
    level.world.seconds(1.0, kFrame);
    EXPECT_EQ(level.position(), held);
    EXPECT_TRUE(agent.hasPath());

    // Clearing the flag is enough to go on, because the path was kept; contrast switching the
    // agent off, which needs a new order.
    agent.isStopped = false;
    level.walk();
    EXPECT_LE(glm::distance(level.position(), kGoal), 0.55f);
}
