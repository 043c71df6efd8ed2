/*
 * Checks which level template gets built for the level number held in PrefsManager. Each test
 * writes two small template files into a headless world, stores a level number, loads a scene with
 * one spawner and runs a single frame. The order matters, because the templates and the number
 * must be in place before the scene loads. The outcome is read from the root objects in the engine
 * and from the stored number, which may have been rewritten.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "core/PrefsManager.hpp"
#include "play/LevelCompleteScript.hpp"

using nlohmann::json;

namespace {

// Two stored level templates, each at its own placement.
void writeLevelTemplates(const test::HeadlessWorld& world) {
    for (int level = 1; level <= 2; ++level)
        world.writeContent("levels/Level" + std::to_string(level) + ".json",
                           json{{"name", "StoredLevel" + std::to_string(level)},
                                {"position", {100 * level, 0, 0}},
                                {"components", {{{"type", "LevelData"}}}}}
                               .dump());
}

json spawnerScene() {
    return json::array({{{"name", "Spawner"},
                         {"components", {{{"type", "LevelSpawningManager"},
                                          {"levels", {"levels/Level1.json", "levels/Level2.json"}}}}}}});
}

} // namespace

TEST(LevelSpawningManagerTest, StoredLevelTwentyOrMoreStartsAgainAtLevelOne) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "create");
        // This flag is static and outlives the world, so each pass sets it anew and it goes back
        // to false after the loop.
        LevelCompleteScript::oneTimeInstantiate = replay;
        test::HeadlessWorld world;
        writeLevelTemplates(world);
        PrefsManager::SetCurrentLevel(20);
        world.loadScene("For AI Testing", spawnerScene());
        world.frames(1);
        EXPECT_EQ(PrefsManager::GetCurrentLevel(), 1);
        auto* level = world.engine().find("/StoredLevel1");
        ASSERT_NE(level, nullptr);
        // Level 1 is stored at x = 100 * 1, so 100 shows that the template's own placement was
        // kept.
        EXPECT_FLOAT_EQ(level->transform().position().x, 100.f);
        EXPECT_EQ(world.engine().find("/StoredLevel2"), nullptr);
    }
    LevelCompleteScript::oneTimeInstantiate = false;
}

TEST(LevelSpawningManagerTest, BuildsTheStoredLevelsTemplate) {
    test::HeadlessWorld world;
    writeLevelTemplates(world);
    PrefsManager::SetCurrentLevel(2);
    world.loadScene("For AI Testing", spawnerScene());
    world.frames(1);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 2);
    ASSERT_NE(world.engine().find("/StoredLevel2"), nullptr);
    EXPECT_FLOAT_EQ(world.object("/StoredLevel2").transform().position().x, 200.f);
}
