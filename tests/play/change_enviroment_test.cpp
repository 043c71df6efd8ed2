/*
 * Checks that one random choice decides the terrain textures, the sky and the scenery together.
 * writeContent() writes the files and builds the scene JSON, and load() loads that JSON and runs a
 * frame, so writeContent() has to come first. The tests then compare what was built, drawn and
 * made solid with the index the component reports. One fixture can load its scene repeatedly, with
 * the engine's random generator making the difference.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/headless_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/looks/render_world.hpp"
#include "engine/looks/sky_material.hpp"
#include "engine/looks/terrain.hpp"
#include "play/ChangeEnviroment.hpp"

using nlohmann::json;

namespace {

// A scene with a placeholder terrain at (100, -2, 300), a camera with a sky, and a
// ChangeEnviroment over `sets` texture sets (set i has `texturesPerSet` textures).
class ChangeEnviromentTest : public ::testing::Test {
protected:
    // Textures, skies and looks are parallel lists of the same length; index s names the matching
    // entry in each, which lets the tests check all three against a single selected index.
    void writeContent(int sets, int texturesPerSet, bool withLooks = false) {
        // The files hold just a short text in place of an image, as the tests compare texture
        // paths and not pixels.
        for (int s = 0; s < sets; ++s)
            for (int t = 0; t < texturesPerSet; ++t) world.writeContent(texture(s, t), "png");
        world.writeContent("textures/old.png", "png");
        // Two cells of 500 make the ground 1000 units a side. It starts with one layer in an old
        // texture, so a repaint changes both the paths and, with more textures, the layer count.
        world.writeContent("terrains/ground.json",
                           json{{"width", 2}, {"depth", 2}, {"cellSize", 500}, {"layers", {{{"texture", "textures/old.png"}}}}}.dump());
        json textureSets = json::array(), skies = json::array(), looks = json::array();
        for (int s = 0; s < sets; ++s) {
            json textures = json::array();
            for (int t = 0; t < texturesPerSet; ++t) textures.push_back(texture(s, t));
            textureSets.push_back({{"Textures", textures}});
            skies.push_back({{"name", "sky" + std::to_string(s)}, {"zenithColor", {0.1 * s, 0.2, 0.3}}});
            looks.push_back("templates/look" + std::to_string(s) + ".json");
            // Each template has a root named after its index and one static mesh set 5 units off
            // along x.
            world.writeContent("templates/look" + std::to_string(s) + ".json",
                               json{{"name", "Look" + std::to_string(s)},
                                    {"children", {{{"name", "Tree"}, {"position", {5, 0, 0}},
                                                   {"components", {{{"type", "MeshRenderer"}, {"isStatic", true}}}}}}}}.dump());
        }
        scene = json::array({
            {{"name", "Placeholder"}, {"layer", "Ground"}, {"active", false}, {"position", {100, -2, 300}}, {"components", {{{"type", "Terrain"}, {"terrainData", "terrains/ground.json"}}}}},
            {{"name", "Camera"}, {"components", {{{"type", "Camera"}}, {{"type", "Skybox"}}}}},
            {{"name", "Environment"},
             {"components", {{{"type", "ChangeEnviroment"}, {"TerrainTextures", textureSets}, {"skyboxes", skies},
                              {"terraindata", "terrains/ground.json"}, {"terrainTransform", "/Placeholder"}, {"camera", "/Camera"}}}}},
        });
        if (withLooks) {
            // These subscripts depend on the order of the scene above: entry 2 is the Environment
            // object and its component 0 the ChangeEnviroment.
            scene[2]["components"][0]["lookScenery"] = looks;
            scene[2]["components"][0]["sceneryParent"] = "/Scenery";
            // The parent stands at height 10 so that its offset shows in the position of whatever
            // is placed under it.
            scene.push_back({{"name", "Scenery"}, {"position", {0, 10, 0}}});
        }
    }
    static std::string texture(int set, int index) {
        return "textures/set" + std::to_string(set) + "_" + std::to_string(index) + ".png";
    }
    ChangeEnviroment& load() {
        world.loadScene("Level", scene);
        world.frames(1);
        // The reference belongs to the scene just loaded, so the tests fetch it again after each
        // load.
        return world.component<ChangeEnviroment>("/Environment");
    }
    std::string skyName() { return world.component<eng::Skybox>("/Camera").material.name; }

    test::HeadlessWorld world;
    json scene;
};

} // namespace

TEST_F(ChangeEnviromentTest, OneSetIsAlwaysThatSetAndTheFirstSky) {
    writeContent(1, 2);
    // Different seeds must make no difference here, since index 0 is the only one to draw.
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        world.engine().random().seed(seed);
        auto& change = load();
        EXPECT_EQ(change.selectedtexture, 0);
        EXPECT_EQ(skyName(), "sky0");
        ASSERT_TRUE(change.terrain);
        ASSERT_EQ(change.terrain->terrainData->layers.size(), 2u);
        EXPECT_EQ(change.terrain->terrainData->layers[1].texture->path, texture(0, 1));
        // Compared on every pass, so the static pointer has to follow the newest load.
        EXPECT_EQ(ChangeEnviroment::Instance, &change);
    }
}

TEST_F(ChangeEnviromentTest, FourTexturesMakeFourLayersTiledAtSevenHundredWhereThePlaceholderStands) {
    writeContent(3, 4);
    auto& change = load();
    ASSERT_TRUE(change.terrain);
    const auto& data = *change.terrain->terrainData;
    ASSERT_EQ(data.layers.size(), 4u);
    // Any of the three sets may have been drawn, so the expected paths are built from the reported
    // index and not from a fixed seed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.layers[i].texture->path, texture(change.selectedtexture, i));
        EXPECT_EQ(data.layers[i].tileSizeX, 700.f);
        EXPECT_EQ(data.layers[i].tileSizeZ, 700.f);
    }
    EXPECT_EQ(skyName(), "sky" + std::to_string(change.selectedtexture));
    const eng::Vec3 at = change.terrain->transform().position();
    EXPECT_EQ(at, eng::Vec3(100.f, -2.f, 300.f));
    // Comparing addresses tells sharing from copying: a copy with equal layers would fail.
    EXPECT_EQ(&data, world.component<eng::Terrain>("/Placeholder").terrainData.get()) << "the data asset itself is repainted";
}

TEST_F(ChangeEnviromentTest, LoadsVaryAcrossTheSets) {
    writeContent(3, 1);
    std::set<int> seen;
    // The counter hides the member function of the same name, hence the explicit this. With even
    // draws, the chance that 30 loads miss one of three sets is about 3 * (2/3)^30, or 1 in
    // 60,000.
    for (int load = 0; load < 30; ++load) seen.insert(this->load().selectedtexture);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(ChangeEnviromentTest, BrokenTerrainDataIsAContentErrorNamingTheFile) {
    writeContent(1, 1);
    // Replaces the valid file written just before. Two by two cells have 3 * 3 = 9 corner heights,
    // but only three are given.
    world.writeContent("terrains/ground.json", json{{"width", 2}, {"depth", 2}, {"heights", {1, 2, 3}}}.dump());
    world.loadScene("Level", scene);
    // Only the frame is inside the try: the scene itself must load, and the error is expected when
    // the component runs.
    try {
        world.frames(1);
        FAIL() << "loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("terrains/ground.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("9 samples"), std::string::npos) << e.what();
    }
}

TEST_F(ChangeEnviromentTest, TheChosenSkyAndSceneryAreTheOnesDrawnAndTheBuiltTerrainIsDrawnAndSolid) {
    writeContent(3, 2, true);
    // Every seed loads the scene anew, so the counts of exactly one below also show that nothing
    // from the previous load is still registered.
    for (std::uint32_t seed : {4u, 5u, 6u}) {
        world.engine().random().seed(seed);
        auto& change = load();
        world.frames(1);
        SCOPED_TRACE("look " + std::to_string(change.selectedtexture));
        auto& drawn = eng::RenderWorld::of(world.engine());
        ASSERT_NE(drawn.activeSky(), nullptr);
        EXPECT_EQ(drawn.activeSky(), &world.component<eng::Skybox>("/Camera"));
        EXPECT_EQ(drawn.activeSky()->material.name, "sky" + std::to_string(change.selectedtexture));
        ASSERT_EQ(drawn.terrains.items().size(), 1u) << "the inactive placeholder is not drawn";
        EXPECT_EQ(drawn.terrains.items()[0], change.terrain.get());
        // Only the chosen look's scenery stands, placed under its parent, among the renderer's still props.
        const auto& placed = world.object("/Scenery").children();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0]->name(), "Look" + std::to_string(change.selectedtexture));
        ASSERT_EQ(drawn.staticMeshes.items().size(), 1u);
        const eng::GameObject& tree = drawn.staticMeshes.items()[0]->gameObject();
        EXPECT_EQ(tree.parent(), placed[0].get());
        // The template's (5, 0, 0) plus the parent's (0, 10, 0).
        EXPECT_EQ(tree.transform().position(), eng::Vec3(5.f, 10.f, 0.f));
        // A static mesh is registered among the still ones only, not in both lists.
        EXPECT_TRUE(drawn.meshes.items().empty());

        // The wheels find the new ground: it is solid, on the placeholder's layer, at its height.
        eng::GameObject& built = change.terrain->gameObject();
        EXPECT_EQ(built.layer(), "Ground");
        ASSERT_NE(built.getComponent<eng::TerrainCollider>(), nullptr);
        // The ray goes down from y = 50 for 100 units, far enough to cross the ground at -2. Its x
        // and z lie 500 beyond the placeholder's position, well inside the 1000-unit terrain.
        const auto hit = eng::PhysicsWorld::of(world.engine())->raycast({600.f, 50.f, 800.f}, {0.f, -1.f, 0.f}, 100.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &built);
        EXPECT_NEAR(hit->point.y, -2.f, 1e-3f);
    }
}
