// Missions in the window under a private X server: the race's rank list and opponents, the
// chase's pointer, the reward screen's stars and coins, the objective panel. The level of each
// kind is found in the gameplay scene, so the test follows the career's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/career_levels.hpp"
#include "common/run_reading.hpp"
#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;
using test::Picture;

namespace {

// Skipping works only from the test body itself, because GTEST_SKIP returns from the enclosing
// function. It comes first in each test, before a level is looked up or a window opened.
#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

// Unlocks the career as far as the level it starts, and fixes the seed so that the pixel counts
// below are taken from the same ride each time.
std::vector<std::string> career(int level) {
    return {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level), "--set", "UNLOCKLEVEL=" + std::to_string(level),
            "--seed", "1", "--set", "Quality=1"};
}

// The active objects of the dump that carry the component type.
std::vector<std::string> pathsWith(const json& dump, const std::string& type) {
    // Paths come in the order of the dump, one for each matching component, so an object carrying
    // the type twice is listed twice. Tests that take the first entry first check that the list is
    // not empty or has exactly one.
    std::vector<std::string> paths;
    for (const auto& o : dump["objects"]) {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        for (const auto& c : o["components"])
            if (c["type"] == type) paths.push_back(o["path"]);
    }
    return paths;
}

using test::positionOf;

using Colour = std::function<bool(glm::ivec3)>;

// The right and bottom edges are exclusive, so 24..354 is 330 pixels wide. The box is clipped to
// the picture first: a box partly outside counts only what is inside, and one wholly outside gives
// 0.
int countIn(const Picture& p, int x0, int y0, int x1, int y1, const Colour& test) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
            if (test(p.at(x, y))) ++n;
    return n;
}

// The area is a square with sides of twice the radius, not a circle: radius 40 looks at 80 x 80 =
// 6400 pixels. Thresholds in the tests are to be read against that size.
int countAround(const Picture& p, glm::vec2 at, int radius, const Colour& test) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    return countIn(p, x - radius, y - radius, x + radius, y + radius, test);
}

// Tests the point only, against the fixed 1280 x 720 window. The square around a point near the
// edge may still reach outside, which countIn clips.
bool onScreen(glm::vec2 at) { return at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720; }

using test::golden;
// The colour tests overlap. Whatever is dark is also shaded, and whatever is white is also light,
// since light sets no limit on blue and so takes yellow text as well.
const Colour white = [](glm::ivec3 c) { return c.r > 215 && c.g > 215 && c.b > 215; };
const Colour dark = [](glm::ivec3 c) { return c.r < 60 && c.g < 60 && c.b < 70; };
const Colour shaded = [](glm::ivec3 c) { return c.r < 100 && c.g < 110 && c.b < 130; }; // under a see-through panel
const Colour light = [](glm::ivec3 c) { return c.r > 200 && c.g > 180; };
const Colour pointerRed = [](glm::ivec3 c) { return c.r > 170 && c.g < 100 && c.b < 90; };

} // namespace

TEST(MissionScreenshotTest, RaceShowsTheRankListAndTheOpponentsInTheirOwnColours) {
    SKIP_WITHOUT_WINDOW();
    // The level is looked up by a component that only its kind of mission needs, so moving the
    // race within the career does not break the test. A result of 0 or less means there is none.
    const int level = test::careerLevelWith("RankManager");
    ASSERT_GT(level, 0) << "no race in the career";
    test::WindowedRun run("mission_ride.txt");
    const auto result = run.run(4.0, career(level));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    const json& dump = run.final();

    // The list at the top left: a dark panel with a gold leader and white places below it.
    const auto panels = pathsWith(dump, "RankManager");
    ASSERT_EQ(panels.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with "1 . "; anything else gives npos.
    EXPECT_EQ(dump["texts"][panels[0] + "/Rank1"].get<std::string>().rfind("1 . ", 0), 0u);
    // Half of the 330 x 222 box, 36630 pixels, is enough, because the lettering covers part of the
    // backing.
    EXPECT_GT(countIn(p, 24, 124, 354, 346, shaded), 330 * 222 / 2) << "rank panel backing";
    EXPECT_GT(countIn(p, 40, 164, 340, 204, golden), 150) << "first place in gold";
    EXPECT_GT(countIn(p, 40, 208, 340, 336, white), 450) << "the other places";

    // Each opponent rides a bike painted in its own colour.
    const std::map<std::string, Colour> paint = {
        {"Ace", [](glm::ivec3 c) { return c.b > 170 && c.r < 90 && c.g < 150; }},
        {"Blaze", [](glm::ivec3 c) { return c.r > 150 && c.g > 40 && c.r > 1.6 * c.g && c.b < 60; }},
        {"Comet", [](glm::ivec3 c) { return c.r > 100 && c.b > 130 && c.g < 60; }},
    };
    int seen = 0;
    std::string report;
    for (const auto& racer : pathsWith(dump, "WaypointDriver")) {
        const std::string name = racer.substr(racer.rfind('/') + 1);
        // Guards paint.at(name) below, which throws for an unknown name. An opponent added to the
        // race needs its colour in the table above.
        ASSERT_TRUE(paint.contains(name)) << racer;
        // Aims half a unit above the racer's origin. An empty result or a point outside the window
        // is no failure here; that racer is simply not counted.
        const auto at = test::projectOnScreen(dump, "/Main Camera", positionOf(dump, racer) + glm::vec3(0, 0.5f, 0));
        if (!at || !onScreen(*at)) continue;
        // A racer right behind the player may hide behind its own rider: count those that show.
        const int painted = countAround(p, *at, 70, paint.at(name));
        // Collects every racer's count and place, so a failure shows how close each one came to
        // the threshold of 40.
        report += name + " " + std::to_string(painted) + " at " + std::to_string(int(at->x)) + "," + std::to_string(int(at->y)) + "; ";
        if (painted > 40) ++seen;
    }
    EXPECT_GE(seen, 2) << "opponents in their colours in view at the start: " << report;
}

TEST(MissionScreenshotTest, ChasePointerHangsBesideTheBikeAndPointsAtTheThief) {
    SKIP_WITHOUT_WINDOW();
    const int level = test::careerLevelWith("GangThief");
    ASSERT_GT(level, 0) << "no chase in the career";
    test::WindowedRun run("mission_chase.txt");
    const auto result = run.run(23.0, career(level)); // the thief has stopped at the end of his run
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    const json& dump = run.final();

    const auto pointers = pathsWith(dump, "ArrowThiefPointer");
    const auto thieves = pathsWith(dump, "GangThief");
    ASSERT_EQ(pointers.size(), 1u);
    ASSERT_EQ(thieves.size(), 1u);
    const glm::vec3 from = positionOf(dump, pointers[0]), to = positionOf(dump, thieves[0]);
    // The angle runs from +z towards +x, hence atan2 with x first. Adding 360 before fmod moves
    // negative angles into 0..360: a thief straight towards -x gives -90, which becomes 270.
    const double yaw = std::fmod(std::atan2(to.x - from.x, to.z - from.z) * 180.0 / M_PI + 360.0, 360.0);
    const double shown = test::objectIn(dump, pointers[0])["rotation"][1];
    // The remainder takes the short way round the circle: 1 against 359 degrees differs by -358,
    // which becomes 2 and passes, where a plain difference would fail.
    EXPECT_LT(std::abs(std::remainder(yaw - shown, 360.0)), 4.0);

    const auto pointer = test::projectOnScreen(dump, "/Main Camera", from);
    ASSERT_TRUE(pointer && onScreen(*pointer));
    EXPECT_GT(countAround(p, *pointer, 40, pointerRed), 120) << "red pointer at " << pointer->x << "," << pointer->y;
    const auto thief = test::projectOnScreen(dump, "/Main Camera", to + glm::vec3(0, 1.2f, 0));
    ASSERT_TRUE(thief && onScreen(*thief)) << "the thief is ahead, in view";
    // A small square, 28 x 28 pixels at chest height, keeps other dark things in the picture from
    // being counted as his clothes.
    EXPECT_GT(countAround(p, *thief, 14, dark), 20) << "the thief's dark clothes at " << thief->x << "," << thief->y;
    // The police at the roadblock wear high-visibility vests. The thief's pointer hangs beside the
    // bike and may stand in front of one of them: count those that show.
    const Colour hiVis = [](glm::ivec3 c) { return c.r > 130 && c.g > 160 && c.b < 90 && c.g > c.r; };
    int vestsSeen = 0;
    std::string report;
    for (const auto& unit : pathsWith(dump, "PoliceCatchManager")) {
        const auto vest = test::projectOnScreen(dump, "/Main Camera", positionOf(dump, unit) + glm::vec3(0, 1.25f, 0));
        // Every police unit has to be in view, though only one needs to show its vest. Being off
        // screen is a failure; being covered by the pointer is not.
        ASSERT_TRUE(vest && onScreen(*vest)) << unit;
        const int painted = countAround(p, *vest, 10, hiVis);
        report += unit + " " + std::to_string(painted) + " at " + std::to_string(int(vest->x)) + "," + std::to_string(int(vest->y)) + "; ";
        if (painted > 6) ++vestsSeen;
    }
    EXPECT_GE(vestsSeen, 1) << "high-visibility vests at the roadblock: " << report;
}

TEST(MissionScreenshotTest, ThePassengerHailsARideInAYellowJacketBesideASuitcase) {
    SKIP_WITHOUT_WINDOW();
    const int level = test::careerLevelWith("Continue");
    ASSERT_GT(level, 0) << "no passenger in the career";
    test::WindowedRun run("mission_beside_passenger.txt");
    const auto result = run.run(1.5, career(level));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json& dump = run.final();
    std::string passenger;
    // Matches the end of the path, as the objects above it differ with the level. With several
    // matches the last one wins; with none the string stays empty and the next check stops the
    // test.
    for (const auto& o : dump["objects"])
        if (o["activeInHierarchy"].get<bool>() && o["path"].get<std::string>().ends_with("/Passenger/Passenger")) passenger = o["path"];
    ASSERT_FALSE(passenger.empty());
    const glm::vec3 feet = positionOf(dump, passenger);
    const auto jacket = test::projectOnScreen(dump, "/Main Camera", feet + glm::vec3(0, 1.25f, 0));
    const auto arm = test::projectOnScreen(dump, "/Main Camera", feet + glm::vec3(0, 1.85f, 0));
    // Both points are checked before they are dereferenced below, since a projection may come back
    // empty.
    ASSERT_TRUE(jacket && onScreen(*jacket) && arm && onScreen(*arm));
    const Colour yellow = [](glm::ivec3 c) { return c.r > 170 && c.g > 150 && c.b < 100; };
    EXPECT_GT(countAround(run.picture(), *jacket, 8, yellow), 15) << "the jacket at " << jacket->x << "," << jacket->y;
    EXPECT_GT(countAround(run.picture(), *arm, 8, yellow), 3) << "the arm raised at " << arm->x << "," << arm->y;
}

TEST(MissionScreenshotTest, RewardScreenShowsEarnedStarsAndTheCountedCoins) {
    SKIP_WITHOUT_WINDOW();
    const int level = test::careerLevelWith("CheckpointController");
    ASSERT_GT(level, 0);
    test::WindowedRun run("mission_reward.txt");
    const auto result = run.run(4.5, career(level)); // shown at 1 s: stars from 1.5 s, the count ends by 3.5 s
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    const json& dump = run.final();
    // Confirms the screen has got as far as its buttons before the picture is judged; stars and
    // coins still being revealed would give lower counts.
    ASSERT_TRUE(test::isActive(dump, "/Screens/LevelComplete/Buttons"));
    const int stars = test::fieldsOf(dump, "/Screens/LevelComplete/Stars", "StarDisplay")["revealed"];
    EXPECT_EQ(stars, 3) << "a two-second ride";

    // Star n sits at (500 + 140 n, 260): gold in its middle, not in its corners (a star, not a tile).
    for (int n = 0; n < 3; ++n) {
        // The three centres are x = 500, 640 and 780, so the row is centred on the 1280 wide
        // window.
        const int x = 500 + 140 * n, y = 260;
        // More than 200 of the 16 x 16 = 256 pixels must be gold, so the middle has to be filled
        // almost completely; an outline would not do.
        EXPECT_GT(countIn(p, x - 8, y - 8, x + 8, y + 8, golden), 200) << "star " << n + 1;
        for (const auto& [dx, dy] : {std::pair{-44, -44}, {44, -44}, {-44, 44}, {44, 44}})
            EXPECT_FALSE(golden(p.at(x + dx, y + dy))) << "corner of star " << n + 1;
    }
    // The counted reward, drawn in gold beside the coin icon.
    const std::string reward = dump["texts"]["/Screens/LevelComplete/Reward"];
    EXPECT_NE(reward, "0");
    EXPECT_GT(countIn(p, 340, 340, 940, 410, golden), 300) << "reward " << reward;
    // The 64 x 64 box holds 4096 pixels, so about a quarter of them in gold is enough.
    EXPECT_GT(countIn(p, 458, 343, 522, 407, golden), 1000) << "coin icon";
}

TEST(MissionScreenshotTest, ObjectivePanelAndTheIntroBannerOpenTheLevel) {
    SKIP_WITHOUT_WINDOW();
    const int level = test::careerLevelWith("LevelIntro");
    ASSERT_GT(level, 0);
    test::WindowedRun run("mission_wait.txt");
    const auto result = run.run(1.0, career(level));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    const json& dump = run.final();
    ASSERT_TRUE(test::isActive(dump, "/Screens/Objective"));
    EXPECT_FALSE(dump["texts"]["/Screens/Objective/Text"].get<std::string>().empty());
    // The panel (760 x 300 in the middle) darkens the road behind it and carries white text.
    EXPECT_GT(countIn(p, 260, 210, 1020, 510, dark), 760 * 300 / 2);
    EXPECT_GT(countIn(p, 300, 230, 980, 380, white), 400) << "objective text";
    const auto intros = pathsWith(dump, "LevelIntro");
    ASSERT_EQ(intros.size(), 1u);
    // The list of what the intro switches on is read from the component itself, so the test
    // follows the scene when objects are added to it.
    for (const auto& shown : test::fieldsOf(dump, intros[0], "LevelIntro")["ToEnable"])
        EXPECT_TRUE(test::isActive(dump, shown.get<std::string>())) << shown;
    EXPECT_GT(countIn(p, 220, 511, 1060, 571, shaded), 840 * 60 / 2) << "intro banner backing";
    EXPECT_GT(countIn(p, 220, 511, 1060, 571, light), 300) << "intro banner text";
}

TEST(MissionScreenshotTest, TurningRoundInARaceShowsTheWrongWaySign) {
    SKIP_WITHOUT_WINDOW();
    const int level = test::careerLevelWith("RankManager");
    ASSERT_GT(level, 0);
    test::WindowedRun run("mission_wrong_way.txt");
    const auto result = run.run(6.0, career(level));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto panels = pathsWith(run.final(), "RankManager");
    ASSERT_EQ(panels.size(), 1u);
    // The sign is a child of the rank panel, so its path is built from the panel found above. Its
    // state is checked before its pixels, which tells a sign never raised from one drawn wrongly.
    ASSERT_TRUE(test::isActive(run.final(), panels[0] + "/WrongWay")) << "riding against the course";
    // A red board across the upper middle (560 x 110 around 640, 202) with the white words on it.
    const Colour red = [](glm::ivec3 c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    EXPECT_GT(countIn(run.picture(), 360, 147, 920, 257, red), 560 * 110 / 2);
    // The box for the words is inset 20 pixels at the sides and about 12 above and below, so white
    // scenery beyond the board's edge is not counted.
    EXPECT_GT(countIn(run.picture(), 380, 160, 900, 245, white), 1500);
}

TEST(MissionScreenshotTest, TheNextGateAndThePickupZoneStandOutAhead) {
    SKIP_WITHOUT_WINDOW();
    // The first two names may differ: one finds the level, the other the object to look at. The
    // offset and colour belong to that object's model and have to change with it.
    struct Case {
        const char* what;
        const char* levelHolds; // the kind of level
        const char* marked;     // the component on the object that shows the way
        glm::vec3 lookAbove;    // where on that object its brightest part sits
        Colour colour;
        const char* script;     // where the rider stands to look
    };
    const Case cases[] = {
        {"checkpoint gate banner", "CheckpointController", "Checkpoint", {0, 5.5f, 0},
         [](glm::ivec3 c) { return c.b > 200 && c.r < 90 && c.g > 110; }, "mission_before_gate.txt"},
        {"pickup zone pointer", "Continue", "Continue", {0, 5.2f, 0},
         [](glm::ivec3 c) { return c.g > 200 && c.r < 130 && c.b < 170; }, "mission_before_pickup.txt"},
    };
    // Each case gets its own launch. A failed ASSERT leaves the whole test, so later cases are
    // then not tried, while a failed pixel count lets the loop go on.
    for (const Case& c : cases) {
        const int level = test::careerLevelWith(c.levelHolds);
        ASSERT_GT(level, 0) << c.what;
        test::WindowedRun run(c.script);
        const auto result = run.run(1.0, career(level));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto marked = pathsWith(run.final(), c.marked);
        ASSERT_FALSE(marked.empty()) << c.what;
        // Takes the first active object of the type, so the script has to place the rider facing
        // that one; the check below fails if it is out of view.
        const auto at = test::projectOnScreen(run.final(), "/Main Camera", positionOf(run.final(), marked[0]) + c.lookAbove);
        ASSERT_TRUE(at && onScreen(*at)) << c.what << " ahead of the rider";
        EXPECT_GT(countAround(run.picture(), *at, 20, c.colour), 30) << c.what << " at " << at->x << "," << at->y;
    }
}
