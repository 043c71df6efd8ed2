// Once a level's opening shots are over, the player looks through the main camera: the window
// draws the camera enabled last, so a level camera left on would take the player's view.
#include <gtest/gtest.h>

#include "common/scripted_run.hpp"

using nlohmann::json;

namespace {

// The active objects whose Camera component is enabled.
std::vector<std::string> drawingCameras(const json& dump) {
    std::vector<std::string> cameras;
    for (const auto& o : dump["objects"]) {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        for (const auto& c : o["components"])
            if (c["type"] == "Camera" && c.value("enabled", true)) cameras.push_back(o["path"]);
    }
    return cameras;
}

class LevelCameraTest : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(LevelCameraTest, AfterTheOpeningShotsOnlyTheMainCameraDraws) {
    const int level = GetParam();
    test::ScriptedRun run("ride.txt");
    const auto result = run.run(8.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level)}); // intro 4 s, chase shot 6 s
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(drawingCameras(run.final()), std::vector<std::string>{"/Main Camera"}) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(EveryCareerLevel, LevelCameraTest, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
