// Terrain data files: heights inline or from a height map, paint weights from a paint map,
// the errors a broken file gives, and a collider that takes its grid from the same file.
#include <gtest/gtest.h>

#include <string>

#include "common/headless_world.hpp"
#include "common/test_pictures.hpp"
#include "engine/scene/content.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/looks/terrain.hpp"

using nlohmann::json;

namespace {

// Copies by range rather than from a C string, because picture data contains zero bytes that would
// cut it short.
std::string bytes(const std::vector<std::uint8_t>& file) { return {file.begin(), file.end()}; }

class TerrainDataTest : public ::testing::Test {
protected:
    // Writes the pictures that kHill refers to, which must exist before any test reads a data file
    // built from it.
    TerrainDataTest() {
        world.writeContent("textures/grass.png", bytes(test::pngOf(2, 2, {40, 160, 40, 255})));
        // 3 x 2 samples (a 2 x 1 grid), rows from the top: row 0 is z = 0.
        world.writeContent("terrains/hill_height.png", bytes(test::pngOfGrey(3, 2, {0, 255, 51, 102, 153, 204})));
        // Each channel of a pixel weighs one layer. The left pixel gives layers 0 and 1 the same
        // weight, the right one gives none at all.
        world.writeContent("terrains/hill_paint.png",
                           bytes(test::pngOfPixels(2, 1, {{255, 255, 0, 0}, {0, 0, 0, 0}})));
    }
    // Goes through a real content file, so errors name terrains/t.json. Each call overwrites the
    // file of the one before, and a ContentError passes through to the caller.
    eng::TerrainDataRef read(const json& file) {
        world.writeContent("terrains/t.json", file.dump());
        return eng::readTerrainData(world.engine().content(), "terrains/t.json");
    }
    test::HeadlessWorld world;
};

// Width and depth count cells, so this grid needs (2 + 1) x (1 + 1) = 6 samples, just what the
// height picture holds. Tests that need a variant change a copy.
const json kHill = {{"width", 2},
                    {"depth", 1},
                    {"cellSize", 10},
                    {"heightMap", {{"file", "terrains/hill_height.png"}, {"low", -10}, {"high", 30}}},
                    {"paintMap", "terrains/hill_paint.png"},
                    {"layers", {{{"texture", "textures/grass.png"}, {"tileSize", {50, 25}}}}}};

} // namespace

TEST_F(TerrainDataTest, HeightMapSpansLowToHighAndPaintWeightsAreNormalised) {
    const auto data = read(kHill);
    ASSERT_EQ(data->heights.size(), 6u);
    // For example, grey 51 gives -10 + 51 / 255 * 40 = -2, and grey 204 gives 22.
    const float expected[] = {-10.f, 30.f, -2.f, 6.f, 14.f, 22.f}; // low + value / 255 * 40
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(data->heights[i], expected[i], 1e-3f) << "sample " << i;
    EXPECT_NEAR(data->heightAt(1, 0), 30.f, 1e-3f);
    // Sample (0, 1) opens the second row, index 3 of the heights, where grey 102 gives 6.
    EXPECT_NEAR(data->heightAt(0, 1), 6.f, 1e-3f);
    ASSERT_EQ(data->layers.size(), 1u);
    EXPECT_EQ(data->layers[0].tileSizeX, 50.f);
    EXPECT_EQ(data->layers[0].tileSizeZ, 25.f);

    // Left pixel: half layer 0, half layer 1; right pixel unpainted: all layer 0.
    EXPECT_EQ(data->paint.weightsAt(0.1f, 0.5f), eng::Vec4(0.5f, 0.5f, 0.f, 0.f));
    // The position is a fraction of the map's extent. With two pixels across, 0.1 and 0.9 lie
    // outside the pixel centres at 0.25 and 0.75, away from where the two could mix.
    EXPECT_EQ(data->paint.weightsAt(0.9f, 0.5f), eng::Vec4(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(eng::PaintMap{}.weightsAt(0.5f, 0.5f), eng::Vec4(1.f, 0.f, 0.f, 0.f)) << "no paint map: layer 0 everywhere";
}

TEST_F(TerrainDataTest, BrokenFilesNameTheFileAndWhatIsWrong) {
    // A file that exists but does not decode, as opposed to the missing none.png.
    world.writeContent("terrains/not_a_picture.png", "text");
    struct Case {
        const char* what;
        // Laid over kHill by top-level key; null stands for replacing the whole file by an array.
        json change;
        const char* message;
    };
    const Case cases[] = {
        {"height map of the wrong size", {{"width", 3}}, "needs (width + 1) x (depth + 1)"},
        {"heights given twice", {{"heights", {0, 0, 0, 0, 0, 0}}}, "either"},
        {"height map without a file", {{"heightMap", {{"low", 0}}}}, "needs {\"file\""},
        {"paint map that is no picture", {{"paintMap", "terrains/not_a_picture.png"}}, "not_a_picture.png"},
        {"missing paint map", {{"paintMap", "terrains/none.png"}}, "none.png"},
        {"tile size of zero", {{"layers", {{{"texture", "textures/grass.png"}, {"tileSize", {0, 25}}}}}}, "positive"},
        {"grid of negative size", {{"width", -1}}, "positive size"},
        {"not an object", nullptr, "JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json file = kHill;
        if (c.change.is_null()) file = json::array({1, 2});
        else file.update(c.change);
        try {
            read(file);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "read without an error";
        } catch (const eng::ContentError& e) {
            const std::string message = e.what();
            // The message has to name the data file even when the fault lies in a picture it
            // refers to.
            EXPECT_NE(message.find("terrains/t.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST_F(TerrainDataTest, ColliderTakesItsGridFromTheDataFile) {
    world.writeContent("terrains/hill.json", kHill.dump());
    // The component gives no width or cell size of its own, so the values checked below can only
    // come from the data file.
    world.loadScene("Hill", json::array({{{"name", "Hill"},
                                          {"position", {100, 5, 0}},
                                          {"components", {{{"type", "TerrainCollider"}, {"terrainData", "terrains/hill.json"}}}}}}));
    world.frames(2);
    const auto& collider = world.component<eng::TerrainCollider>("/Hill");
    EXPECT_EQ(collider.width(), 2);
    EXPECT_EQ(collider.cellSize(), 10.f);
    auto* physics = eng::PhysicsWorld::of(world.engine());
    ASSERT_TRUE(physics);
    // Straight above samples (1, 0) and (0, 1): the surface is at the height map's heights.
    const struct {
        eng::Vec3 at;
        // Object height plus sample height. Sample (1, 0) lies at x = 100 + 1 * 10 and sample (0,
        // 1) at z = 10; the shifts of 0.01 keep the rays inside the grid's edge and change the
        // height by about 0.02, within the tolerance of 0.1.
        float surfaceY;
    } probes[] = {{{110.f, 80.f, 0.01f}, 5.f + 30.f}, {{100.01f, 80.f, 9.99f}, 5.f + 6.f}};
    for (const auto& p : probes) {
        const auto hit = physics->raycast(p.at, {0.f, -1.f, 0.f}, 200.f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, p.surfaceY, 0.1f);
    }
}

TEST_F(TerrainDataTest, HeightRangeComesWithTheHeightsAndFollowsTheirChanges) {
    const auto hill = read(kHill);
    EXPECT_NEAR(hill->heightRange().first, -10.f, 1e-3f);
    EXPECT_NEAR(hill->heightRange().second, 30.f, 1e-3f);

    const auto data = read({{"width", 2}, {"depth", 1}, {"heights", {3, -4, 7, 0, 7, 1}}});
    EXPECT_EQ(data->heightRange(), std::make_pair(-4.f, 7.f));
    data->heights[2] = 12.f;
    data->heights[1] = 0.f;
    // Has to follow direct writes to heights, as this call is what tells the data of them. The
    // samples are now 3, 0, 12, 0, 7, 1, so both ends of the range have moved.
    data->changed();
    EXPECT_EQ(data->heightRange(), std::make_pair(0.f, 12.f)) << "an edit the data was told of";

    eng::TerrainData made;
    EXPECT_EQ(made.heightRange(), std::make_pair(0.f, 0.f)) << "no heights";
    // No width or depth is set: the range depends on the samples alone.
    made.heights = {2.f, -1.f, 5.f};
    made.changed();
    EXPECT_EQ(made.heightRange(), std::make_pair(-1.f, 5.f)) << "heights made in code";
}
