// The game's own gameplay scene as a player meets it across loads: what starts first, and what
// survives from one load to the next.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/looks/sky_material.hpp"
#include "play/ChangeEnviroment.hpp"

using nlohmann::json;

namespace {

const std::string kScene = "For AI Testing";

// Works on a copy of the game's content, so a test can rewrite the scene file before it is loaded.
// The mode and level are stored before any load, because the scene's start event names both.
class GameplaySceneTest : public ::testing::Test {
protected:
    GameplaySceneTest() : world(test::HeadlessWorld::Options{.copyGameContent = true}) { careerLevelTwo(); }
    static void careerLevelTwo() {
        PrefsManager::SetGameMode("CareerMode");
        PrefsManager::SetCurrentLevel(2);
    }
    std::filesystem::path sceneFile() const { return world.contentDir() / "scenes" / (kScene + ".json"); }
    json readScene() const {
        std::ifstream in(sceneFile());
        return json::parse(in);
    }
    void writeScene(const json& scene) const { std::ofstream(sceneFile()) << scene.dump(1); }
    // Counts root objects only; an object of the same name deeper in the tree does not add to the
    // result.
    int rootsNamed(const std::string& name) {
        int count = 0;
        for (const auto& root : world.engine().roots())
            if (root->name() == name) ++count;
        return count;
    }
    std::vector<std::string> startEvents() {
        std::vector<std::string> found;
        // value() with a default lets an event without one of these keys simply fail to match,
        // where reading a missing key directly would be an error.
        for (const auto& e : eng::Analytics::of(world.engine()).events())
            if (e.value("type", "") == "progression" && e.value("status", "") == "start")
                found.push_back(e.value("progression", ""));
        return found;
    }

    test::HeadlessWorld world;
};

} // namespace

TEST_F(GameplaySceneTest, StartEventIsSentWhereverTheSoundManagerSitsInTheFile) {
    // The second pass reads the file the first one wrote, which has the same content in the same
    // order, so only the place of the Sound object differs between the passes.
    for (const bool soundLast : {false, true}) {
        SCOPED_TRACE(soundLast ? "sound manager last in the file" : "as shipped");
        json scene = readScene();
        auto& objects = scene["objects"];
        auto sound = std::find_if(objects.begin(), objects.end(), [](const json& o) { return o["name"] == "Sound"; });
        ASSERT_NE(sound, objects.end());
        if (soundLast) {
            // The object is copied out before the erase, because erasing from the array
            // invalidates the iterator that points at it.
            const json moved = *sound;
            objects.erase(sound);
            objects.push_back(moved);
        }
        writeScene(scene);
        // The engine is rebuilt after the file is written and the preferences are stored again
        // before the load. The expected list holds a single event in both passes, so the second
        // pass must not see the first one's event.
        world.rebuildEngine();
        careerLevelTwo();
        world.loadGameScene(kScene);
        world.frames(2);
        EXPECT_EQ(startEvents(), std::vector<std::string>{"Mode CareerMode Level 2"});
        EXPECT_FALSE(world.log().contains("dropped"));
    }
}

TEST_F(GameplaySceneTest, ReplaysKeepOneOfEachSurvivingObject) {
    world.loadGameScene(kScene);
    world.frames(2);
    // Kept only for comparison and never dereferenced. The counts below show that there is one of
    // each; the addresses show that it is the one from the first load and not a replacement.
    const eng::GameObject* data = world.engine().find("/Data");
    const SoundManager* sound = SoundManager::Instance;
    for (int replay = 0; replay < 3; ++replay) {
        world.loadGameScene(kScene);
        world.frames(2);
    }
    EXPECT_EQ(rootsNamed("Data"), 1);
    EXPECT_EQ(rootsNamed("Sound"), 1);
    EXPECT_EQ(world.engine().find("/Data"), data) << "the first one lives on";
    EXPECT_EQ(SoundManager::Instance, sound);
}

TEST_F(GameplaySceneTest, EachLoadPaintsTheTerrainAndTheSkyWithOneOfThreeLooks) {
    // A set keeps one entry per material name, so twelve loads must bring up exactly three
    // different skies: a look that never appears fails the test, and so does a fourth.
    std::set<std::string> skies;
    for (int load = 0; load < 12; ++load) {
        world.loadGameScene(kScene);
        world.frames(2);
        auto& look = world.component<ChangeEnviroment>("/EnvironmentLook");
        ASSERT_TRUE(look.terrain);
        EXPECT_EQ(look.terrain->terrainData->layers.size(), 4u);
        EXPECT_EQ(look.terrain->transform().position(), world.object("/TerrainSpot").transform().position());
        skies.insert(world.component<eng::Skybox>("/Main Camera").material.name);
    }
    EXPECT_EQ(skies.size(), 3u);
}
