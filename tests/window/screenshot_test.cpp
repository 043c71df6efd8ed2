// The game in its window under a private X server: what the player sees on the screenshots
// of scripted runs (the bike on the road, the coin balance, the wings, the failed screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "common/scripted_run.hpp"
#include "common/run_reading.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;
using test::Picture;

namespace {

const std::string kBike = "/Bike0";

// This has to be a macro, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on.
#define SKIP_WITHOUT_WINDOW()                                                     \
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why

using test::positionOf;

using test::difference;

// Bike 0 is painted red: nothing of the sky, the grass or the road is.
bool reddish(glm::ivec3 c) { return c.r > 110 && c.r > 2 * c.g && c.r > 2 * c.b; }
using test::golden;

// The start values are sentinels that the first matching pixel replaces. With no match minX stays
// at 1 << 30, so an upper bound on it fails, and width() returns 0 instead of a negative number.
// Columns 10 to 14 give a width of 5, both ends included.
struct Extent {
    int count = 0, minX = 1 << 30, maxX = -1;
    int width() const { return count ? maxX - minX + 1 : 0; }
};

// Scans the half-open box [x0,x1) by [y0,y1), clamped to the picture, so callers may pass boxes
// that reach over an edge. An empty box gives count 0.
template <class Test> Extent extentOf(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    Extent e;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
            if (test(p.at(x, y))) {
                ++e.count;
                e.minX = std::min(e.minX, x);
                e.maxX = std::max(e.maxX, x);
            }
    return e;
}

} // namespace

TEST(ScreenshotTest, FirstSecondsShowTheBikeOnTheRoadBetweenSkyAndGround) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("ride.txt");
    const auto result = run.run(1.5, {"--set", "Mode=free"}); // the default quality: shadows and multisampling
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Picture& p = run.picture();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const auto at = test::projectOnScreen(run.final(), "/Main Camera", positionOf(run.final(), kBike) + glm::vec3(0, 0.7f, 0));
    ASSERT_TRUE(at);
    // The margin of 100 pixels keeps the samples below inside the picture: they reach 20 pixels
    // from this point and call p.at without the clamping of extentOf.
    ASSERT_TRUE(at->x > 100 && at->x < 1180 && at->y > 100 && at->y < 620) << at->x << "," << at->y;

    const glm::ivec3 sky = p.at(640, 140), ground = p.at(640, 700);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    EXPECT_GT(difference(sky, ground), 80) << "the ground is not the sky";
    // Around the bike most pixels are neither sky nor ground, and its red paint shows.
    const int x = static_cast<int>(at->x), y = static_cast<int>(at->y);
    // The steps of 2 from -20 to 20 give 21 x 21 = 441 samples, so more than 110 must differ from
    // both reference colours.
    int other = 0, total = 0;
    for (int dy = -20; dy <= 20; dy += 2)
        for (int dx = -20; dx <= 20; dx += 2, ++total) {
            const glm::ivec3 c = p.at(x + dx, y + dy);
            if (difference(c, sky) > 60 && difference(c, ground) > 60) ++other;
        }
    EXPECT_GT(other, total / 4) << "bike at " << x << "," << y;
    EXPECT_GT(extentOf(p, x - 80, y - 80, x + 80, y + 80, reddish).count, 60);
}

TEST(ScreenshotTest, HudCoinTextShowsTheStoredCoins) {
    SKIP_WITHOUT_WINDOW();
    constexpr int kCountLeft = 88; // the count starts right of the coin icon
    std::vector<int> widths;
    for (const char* coins : {"7", "1234567"}) {
        test::WindowedRun run("ride.txt");
        const auto result = run.run(0.5, {"--set", "Mode=free", "--set", std::string("COINSEARNED=") + coins, "--set", "Quality=1"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(run.final()["texts"]["/HUD/CoinText"], coins);
        // The coin icon at the top left, the count right of it.
        const Extent icon = extentOf(run.picture(), 0, 0, kCountLeft, 100, golden);
        EXPECT_GT(icon.count, 600) << "a coin of about 54 px";
        EXPECT_LT(icon.minX, 60) << "at the top left";
        const Extent gold = extentOf(run.picture(), kCountLeft, 0, 500, 100, golden);
        EXPECT_GT(gold.count, 30) << coins;
        EXPECT_LT(gold.minX, 110) << "beside the icon";
        widths.push_back(gold.width());
    }
    EXPECT_GT(widths[1], widths[0] * 4) << "seven digits are drawn wider than one";
}

TEST(ScreenshotTest, TakingOffShowsTheWingsWiderThanTheBike) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun riding("ride.txt"), flying("take_off.txt");
    ASSERT_EQ(riding.run(2.0, {"--set", "Mode=free", "--set", "Quality=1"}).exitCode, 0);
    const auto result = flying.run(2.0, {"--set", "Mode=free", "--set", "Quality=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(test::isActive(flying.final(), kBike + "/Wings"));
    auto silhouette = [](const test::WindowedRun& run) {
        const auto at = test::projectOnScreen(run.final(), "/Main Camera", positionOf(run.final(), kBike) + glm::vec3(0, 0.8f, 0));
        if (!at) return 0;
        const int x = static_cast<int>(at->x), y = static_cast<int>(at->y);
        return extentOf(run.picture(), x - 300, y - 120, x + 300, y + 120, reddish).width();
    };
    const int ground = silhouette(riding), air = silhouette(flying);
    EXPECT_GT(ground, 10);
    EXPECT_GT(air, ground * 2) << "riding " << ground << " px wide, flying " << air;

    // The gauges at the bottom left, beside the height slider: the speed always, the height
    // above it only in the air.
    auto light = [](glm::ivec3 c) { return c.r > 215 && c.g > 215 && c.b > 215; };
    for (const auto* run : {&riding, &flying})
        EXPECT_GT(extentOf(run->picture(), 124, 626, 360, 690, light).count, 150) << "speed " << run->final()["texts"]["/HUD/Gauges/Speed"];
    EXPECT_LT(extentOf(riding.picture(), 124, 580, 370, 624, light).count, 20) << "no height while riding";
    EXPECT_GT(extentOf(flying.picture(), 124, 580, 370, 624, light).count, 150) << flying.final()["texts"]["/HUD/Gauges/Height"];
}

// The effects seen behind their emitters: vapour trailing off the wing tips in boosted flight
// (over the clear day's meadow), dust thrown up behind the rear wheel on the desert's sand.
TEST(ScreenshotTest, VapourTrailsOffTheWingTipsAndDustBehindTheRearWheelOnSand) {
    SKIP_WITHOUT_WINDOW();
    struct Case {
        const char* what;
        const char* script;
        double seconds;
        const char* seed; // the look: 5 the clear day, 1 the desert
        std::vector<std::string> emitters;
        std::function<bool(glm::ivec3)> colour;
        int least; // pixels of that colour behind each emitter
    };
    const Case cases[] = {
        {"vapour", "boost_flight.txt", 6.5, test::kClearDaySeed, {"/Wings/WingLeft/Vapour", "/Wings/WingRight/Vapour"},
         [](glm::ivec3 c) { return c.r > 135 && c.g > 150 && c.b > 120 && std::abs(c.r - c.b) < 60; }, 400}, // pale, not grass or sky
        {"dust", "ride_onto_sand.txt", 3.5, "1", {"/Effects/Dust"},
         [](glm::ivec3 c) { return c.r > 170 && c.g > 140 && c.b > 100 && c.b * 2 > c.r; }, 300},
    };
    for (const Case& c : cases) {
        test::WindowedRun run(c.script);
        const auto result = run.run(c.seconds, {"--seed", c.seed, "--set", "Mode=free", "--set", "Quality=1"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const json& dump = run.final();
        const double yaw = glm::radians(test::objectIn(dump, kBike)["rotation"][1].get<double>());
        const glm::vec3 back(-std::sin(yaw), 0.f, -std::cos(yaw));
        for (const auto& emitter : c.emitters) {
            ASSERT_TRUE(test::fieldsOf(dump, kBike + emitter, "ParticleSystem")["emitting"].get<bool>()) << c.what << " " << emitter;
            // Two metres behind the emitter, where the particles it left a moment ago are.
            const auto at = test::projectOnScreen(dump, "/Main Camera", positionOf(dump, kBike + emitter) + back * 2.f);
            ASSERT_TRUE(at) << c.what;
            const int x = static_cast<int>(at->x), y = static_cast<int>(at->y);
            EXPECT_GT(extentOf(run.picture(), x - 40, y - 40, x + 40, y + 40, c.colour).count, c.least)
                << c.what << " behind " << emitter << " at " << x << "," << y;
        }
    }
}

TEST(ScreenshotTest, LevelFailedScreenCoversTheViewAfterACrash) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("crash.txt");
    const auto result = run.run(12.0, {"--set", "Mode=free", "--set", "Quality=0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(test::isActive(run.final(), "/Screens/LevelFailed"));
    const Picture& p = run.picture();
    int tinted = 0, total = 0;
    // Samples every eighth pixel both ways; a 1280 x 720 picture gives 160 x 90 = 14400 samples,
    // of which more than 12960 must have red as the strictly strongest channel.
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8, ++total) {
            const glm::ivec3 c = p.at(x, y);
            if (c.r > c.b && c.r > c.g) ++tinted;
        }
    // Multiplying before dividing matters in integers: 9 / 10 on its own would be 0.
    EXPECT_GT(tinted, total * 9 / 10) << "the red failed screen lies over sky and ground";
}

TEST(WindowTest, YesInTheExitDialogClosesTheWindow) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("menu_quit.txt");
    run.startIn("Splash");
    const auto result = run.run(30.0, {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(run.final()["quitRequested"].get<bool>());
    EXPECT_LT(run.final()["gameTime"].get<double>(), 5.0);
    // No quality level was ever picked: the window picks one for the software renderer of Xvfb,
    // below the top level, and the menu keeps it.
    bool automatic = false;
    for (const auto& line : run.final()["log"])
        automatic = automatic || line["message"].get<std::string>().find("quality: automatic, starting at Low on llvmpipe") != std::string::npos;
    EXPECT_TRUE(automatic);
    EXPECT_EQ(run.final()["quality"]["name"], "Low");
    EXPECT_FALSE(run.final()["prefs"].contains("Quality")) << "an automatic level is not the player's choice";
}

// The terrain's grid goes to the GPU once: a replay loads the scene again and ChangeEnviroment
// repaints the same data, which changes layers only.
TEST(ScreenshotTest, TheTerrainIsUploadedOnceAcrossAReplay) {
    SKIP_WITHOUT_WINDOW();
    test::WindowedRun run("replay.txt");
    const auto result = run.run(3.0, {"--set", "Mode=free", "--set", "Quality=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    int loads = 0, uploads = 0;
    for (const auto& line : run.final()["log"]) {
        const std::string message = line["message"];
        loads += message == "scene 'For AI Testing' loaded";
        uploads += message.starts_with("terrain terrains/gameplay.json uploaded");
    }
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(uploads, 1);
}

namespace {

// The mean colour of a block of the picture.
glm::vec3 meanOf(const Picture& p, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.f);
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++n) sum += glm::vec3(p.at(x, y));
    return n ? sum / static_cast<float>(n) : sum;
}

float colourDistance(glm::vec3 a, glm::vec3 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

} // namespace

// Each load picks one look (texture set and sky) by chance: two seeds that pick different
// looks give pictures that differ where the sky is and where the ground is.
TEST(ScreenshotTest, TwoLoadsWithDifferentLooksDifferInSkyAndGround) {
    SKIP_WITHOUT_WINDOW();
    struct Load {
        const char* seed;
        int look; // what that seed picks in the gameplay scene
        test::WindowedRun run{"ride.txt"};
    };
    Load loads[] = {{test::kClearDaySeed, 0}, {"4", 2}};
    for (Load& load : loads) {
        const auto result = load.run.run(1.5, {"--seed", load.seed, "--set", "Mode=free", "--set", "Quality=1"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(test::fieldsOf(load.run.final(), "/EnvironmentLook", "ChangeEnviroment")["selectedtexture"], load.look)
            << "seed " << load.seed;
    }
    const Picture &a = loads[0].run.picture(), &b = loads[1].run.picture();
    // Sky: a band under the HUD, right of the rings in the air; ground: beside the road near
    // the bottom corners (the road itself is asphalt in every look).
    struct Region {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Region regions[] = {{"sky", 400, 150, 1000, 185}, {"ground left", 0, 400, 200, 470}, {"ground right", 1080, 400, 1280, 470}};
    for (const Region& r : regions) {
        const glm::vec3 first = meanOf(a, r.x0, r.y0, r.x1, r.y1), second = meanOf(b, r.x0, r.y0, r.x1, r.y1);
        EXPECT_GT(colourDistance(first, second), 60.f) << r.what << ": " << first.r << "," << first.g << "," << first.b << " vs "
                                                       << second.r << "," << second.g << "," << second.b;
    }
}
