/*
 * Checks race tracking from the inside out. Plain functions for ordering, projection and heading
 * come first, on literal values. A small scene follows, where a TrackPoint on each racer walks the
 * waypoints and the RankManager turns the reports into rank texts and a finishing order. Racers
 * are placed by hand and frames stepped explicitly, because a tracker moves on by one segment a
 * frame. The last test covers an opponent's own contacts with the finish and the nitro pickups.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "engine/looks/animator.hpp"
#include "engine/looks/particle_system.hpp"
#include "missions/OpponentTrigger.hpp"
#include "missions/Player.hpp"
#include "missions/RankManager.hpp"
#include "missions/TrackPoint.hpp"
#include "missions/WaypointsManager.hpp"
#include "play/CounterUp.hpp"

using nlohmann::json;

namespace {
// Reduces an order to names, so expected orders can be written as plain string lists.
std::vector<std::string> names(const std::vector<Player>& order) {
    std::vector<std::string> out;
    for (const auto& p : order) out.push_back(p.name);
    return out;
}
} // namespace

TEST(RaceStandingsTest, LaterSegmentFirstThenNearerToItsEndThenFirstReported) {
    struct Case {
        std::vector<Player> reports;
        std::vector<std::string> order;
    };
    // Each report is a name, a segment index and the distance left to that segment's end. In the
    // last case D leads with 1 left in segment 4, A and B tie at 2 and keep their order, and C
    // comes last in segment 0 although it reported first.
    const Case cases[] = {
        {{{"A", 2, 5.f}, {"B", 2, 1.f}}, {"B", "A"}},                    // same segment: nearer the end first
        {{{"A", 1, 0.5f}, {"B", 2, 90.f}}, {"B", "A"}},                  // a later segment beats any distance
        {{{"A", 3, 4.f}, {"B", 3, 4.f}, {"C", 3, 4.f}}, {"A", "B", "C"}}, // full ties keep report order
        {{{"C", 0, 9.f}, {"A", 4, 2.f}, {"B", 4, 2.f}, {"D", 4, 1.f}}, {"D", "A", "B", "C"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(standings(c.reports)), c.order);
    // The text form carries the segment and the name but leaves out the distance.
    EXPECT_EQ((Player{"Ace", 3, 1.f}).toString(), "3__Ace");
}

TEST(RaceStandingsTest, ProjectionClampsAcrossTheGroundButNotInHeight) {
    const eng::Vec3 a{0.f, 0.f, 0.f}, b{0.f, 0.f, 10.f};
    EXPECT_EQ(TrackPoint::project({3.f, 0.f, 4.f}, a, b), (eng::Vec3{0.f, 0.f, 4.f}));
    EXPECT_EQ(TrackPoint::project({0.f, 0.f, 14.f}, a, b), b);  // past the end: on the end
    EXPECT_EQ(TrackPoint::project({0.f, 0.f, -3.f}, a, b), a);  // behind the start: on the start
    // With equal ends there is no direction to project onto; the result must be the point itself,
    // not the NaN that dividing by a zero length would give.
    EXPECT_EQ(TrackPoint::project({5.f, 2.f, 5.f}, a, a), a);   // a zero-length last segment
    const eng::Vec3 up{10.f, 10.f, 0.f};
    // The dot product is 5*10 + 20*10 = 250 and the squared length 200, so the point lies 1.25
    // lengths along, at (12.5, 12.5, 0). Clamping pulls x back to 10, while y keeps 12.5.
    const eng::Vec3 p = TrackPoint::project({5.f, 20.f, 0.f}, a, up); // height follows the projection
    EXPECT_NEAR(p.y, 12.5f, 1e-4f);
    EXPECT_NEAR(p.x, 10.f, 1e-4f);
}

TEST(RaceStandingsTest, WrongWayForEveryHeadingMoreThanNinetyDegreesOffTheCourse) {
    struct Case { float course, racer; bool shown; };
    // Differences count around the circle: 269 against 0 is 91 degrees apart and shows the sign,
    // 270 is exactly 90 and does not. 300 against 100 differs by 200, which is 160 the short way
    // round.
    for (const Case c : {Case{180, 0, true}, Case{90, 0, false}, Case{91, 0, true}, Case{240, 0, true}, Case{269, 0, true},
                         Case{270, 0, false}, Case{0, 180, true}, Case{0, 269, true}, Case{0, 271, false}, Case{10, 350, false},
                         Case{350, 10, false}, Case{300, 100, true}, Case{0, 90, false}, Case{359, 180, true}})
        EXPECT_EQ(TrackPoint::wrongWay(c.course, c.racer), c.shown) << c.course << " - " << c.racer;
    // The result is course minus racer, wrapped to above -180 and up to 180: 10 - 350 = -340
    // becomes 20, and 350 - 10 = 340 becomes -20. Exactly opposite headings give +180 in either
    // order.
    EXPECT_EQ(TrackPoint::headingDifference(0, 180), 180.f);
    EXPECT_EQ(TrackPoint::headingDifference(180, 0), 180.f);
    EXPECT_EQ(TrackPoint::headingDifference(10, 350), 20.f);
    EXPECT_EQ(TrackPoint::headingDifference(350, 10), -20.f);
}

namespace {

class TrackerTest : public ::testing::Test {
protected:
    void start(const std::string& mode = "CareerMode") {
        PrefsManager::SetGameMode(mode);
        // The course runs straight along z, so a racer's z alone decides its segment. W0 is the
        // one turned to face 180, which puts an unrotated rider against the course on the first
        // segment.
        auto waypoint = [](const std::string& name, float z, float yaw) {
            return json{{"name", name}, {"position", {0, 0, z}}, {"rotation", {0, yaw, 0}}};
        };
        // W2 hangs below W1 to show that deeper levels join the course, and the inactive child
        // shows that switched-off objects do not.
        json nested = waypoint("W1", 10, 0);
        nested["children"] = {waypoint("W2", 10, 0), // local: 20 in the world
 {{"name", "Off"}, {"active", false}, {"position", {0, 0, 99}}}};
        // Two racers share a single rank text, and only the rider is given a sign. The rival
        // starts at z = 5, ahead of the rider at 0.
        world.loadScene("Race", {
            {{"name", "Course"}, {"components", {{{"type", "WaypointsManager"}}}},
             {"children", {waypoint("W0", 0, 180), nested, waypoint("W3", 30, 0)}}},
            {{"name", "Ranks"}, {"components", {{{"type", "RankManager"}, {"txtRanks", {"/Ranks/First"}}}}},
             {"children", {{{"name", "First"}, {"components", {{{"type", "Text"}}}}},
                           {{"name", "Sign"}, {"active", false}, {"components", {{{"type", "Text"}}}}}}}},
            {{"name", "Rider"}, {"tag", "Player"}, {"components", {{{"type", "TrackPoint"}, {"wrongWayText", "/Ranks/Sign"}}}}},
            {{"name", "Rival"}, {"position", {0, 0, 5}}, {"components", {{{"type", "TrackPoint"}}}}},
        });
        world.frames(1);
    }
    TrackPoint& tracker(const std::string& path) { return world.component<TrackPoint>(path); }
    void placeRider(float z) {
        // The rider is teleported; the single frame after it lets the index change by one step at
        // the most.
        world.object("/Rider").transform().setPosition({0.f, 0.f, z});
        world.frames(1);
    }
    test::HeadlessWorld world;
};

} // namespace

TEST_F(TrackerTest, TheCourseIsTheActiveObjectsBelowTheManagerInHierarchyOrder) {
    start();
    std::vector<std::string> course;
    for (const auto& w : WaypointsManager::instance->waypoints) course.push_back(w->name());
    EXPECT_EQ(course, (std::vector<std::string>{"W0", "W1", "W2", "W3"}));
    // The scene lists no such object, so it must have been created at run time, at the root and
    // named after its racer.
    EXPECT_NE(world.engine().find("/TrackPoint_Rider"), nullptr);
}

TEST_F(TrackerTest, AWaypointCountsWithinATenthAndTheIndexWalksOneStepAFrame) {
    start();
    placeRider(9.89f); // 0.11 short of W1
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 0);
    placeRider(9.91f); // 0.09 short
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 1);
    placeRider(25.f); // far beyond: one segment per frame
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 2);
    // 25 lies between W2 at 20 and W3 at 30, so another frame must leave the index alone.
    world.frames(1);
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 2);
    placeRider(-5.f); // back behind the start: one step back a frame, down to 0
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 1);
    world.frames(5);
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 0);
    // Going from 0 to 3 takes three frames and six are run, so the extra ones would expose an
    // index running past the end.
    placeRider(31.f); // onto the last waypoint, whose segment has no length: the index stays there
    world.frames(5);
    EXPECT_EQ(tracker("/Rider").activeWaypointIndex, 3);
    EXPECT_EQ(tracker("/Rider").distanceToEndPoint, 0.f);
}

TEST_F(TrackerTest, RankTextsAndTheSignFollowTheReports) {
    start();
    // Both racers are in the first segment: the rival has 5 left to W1 and the rider 10, so the
    // rival leads.
    EXPECT_EQ(world.component<eng::Text>("/Ranks/First").text, "1 . Rival"); // only as many places as texts
    placeRider(12.f);
    EXPECT_EQ(world.component<eng::Text>("/Ranks/First").text, "1 . Rider");
    // After several frames of reports there is still one entry per racer: a new report replaces
    // the old one.
    EXPECT_EQ(world.component<RankManager>("/Ranks").players.size(), 2u);
    // W1 faces north and so does the rider; back on the first segment (W0 faces south) it is
    // riding against the course.
    EXPECT_FALSE(world.object("/Ranks/Sign").activeSelf());
    placeRider(-5.f);
    world.frames(2);
    EXPECT_TRUE(world.object("/Ranks/Sign").activeSelf());
}

TEST_F(TrackerTest, FinishersKeepTheOrderInWhichTheyFinished) {
    start();
    // The line needs no collider or position, since the contacts are dispatched by hand.
    world.engine().createObject("Line").setTag("Finish");
    auto cross = [&](const std::string& racer) {
        world.engine().dispatchContact(eng::ContactKind::TriggerEnter, world.object(racer), world.object("/Line"));
        world.frames(1);
    };
    auto& ranks = world.component<RankManager>("/Ranks");
    // At z = 1 against 5 the rider trails, so its first place below can come only from having
    // finished.
    placeRider(1.f); // behind the rival on the course
    cross("/Rider");
    EXPECT_EQ(ranks.finished, (std::vector<std::string>{"Rider"}));
    EXPECT_EQ(ranks.placeOf("Rider"), 1);
    world.object("/Rival").transform().setPosition({0.f, 0.f, 30.f}); // onto the last waypoint: no later finisher passes
    // The rival needs three frames to walk from segment 0 to 3. There it has the best possible
    // standing, so ranking by position alone would put it ahead of the rider.
    world.frames(4);
    cross("/Rival");
    cross("/Rider"); // a second crossing changes nothing
    EXPECT_EQ(ranks.finished, (std::vector<std::string>{"Rider", "Rival"}));
    EXPECT_EQ(world.component<eng::Text>("/Ranks/First").text, "1 . Rider");
    EXPECT_EQ(ranks.placeOf("Rival"), 2);
    // Places start at 1, which leaves 0 to mean a racer that is not ranked.
    EXPECT_EQ(ranks.placeOf("Nobody"), 0);
}

TEST_F(TrackerTest, FreeRideNeverTouchesTheSign) {
    start("free");
    // The rider again heads against W0, as in the career test where the sign appears; only the
    // game mode differs.
    placeRider(-5.f);
    world.frames(2);
    EXPECT_FALSE(world.object("/Ranks/Sign").activeSelf());
}

TEST(OpponentTriggerTest, TheFinishStopsTheClockOnceAndNitroStartsTheEffects) {
    test::HeadlessWorld world;
    // Effects start inactive and without playing on awake, so any emission seen later was started
    // by a pickup.
    auto effect = [](const std::string& name) {
        return json{{"name", name}, {"active", false}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}};
    };
    world.loadScene("Race", {
        {{"name", "Rival"},
         {"components", {{{"type", "OpponentTrigger"}, {"blueNos", "/Rival/Blue"}, {"yellowNos", "/Rival/Yellow"}},
                         {{"type", "CounterUp"}}}},
         {"children", {effect("Blue"), effect("Yellow")}}},
        {{"name", "Finish"}, {"tag", "Finish"}},
        {{"name", "BluePickup"}, {"tag", "blueNos"}},
        {{"name", "YellowPickup"}, {"tag", "yellowNos"}},
    });
    world.frames(1);
    auto& rival = world.object("/Rival");
    auto contact = [&](const std::string& path) {
        world.engine().dispatchContact(eng::ContactKind::TriggerEnter, rival, world.object(path));
    };
    contact("/Finish");
    EXPECT_TRUE(world.component<CounterUp>("/Rival").stopTimer);
    world.component<CounterUp>("/Rival").stopTimer = false; // a second crossing must not stop it again
    contact("/Finish");
    EXPECT_FALSE(world.component<CounterUp>("/Rival").stopTimer);

    contact("/BluePickup");
    EXPECT_FALSE(world.object("/BluePickup").activeSelf());
    EXPECT_TRUE(world.component<eng::ParticleSystem>("/Rival/Blue").emitting);
    contact("/YellowPickup");
    EXPECT_TRUE(world.component<eng::ParticleSystem>("/Rival/Yellow").emitting);
    bool logged = false;
    // The expected line is the racer's name followed by the pickup's. Matches are accumulated, so
    // its position among other log lines does not matter.
    for (const auto& line : world.log().lines()) logged |= line.message == "Rival YellowPickup";
    EXPECT_TRUE(logged);
}
