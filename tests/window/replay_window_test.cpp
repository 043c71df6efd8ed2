// A ride played in the window is recorded, and its replay, headless or in the window, ends in the
// same state, field for field: the determinism a replay relies on.
#include <gtest/gtest.h>

#include "common/scripted_run.hpp"
#include "common/windowed_run.hpp"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// Every difference between two dumps' objects and preferences, as "path: a != b" lines.
void differences(const json& a, const json& b, const std::string& where, std::vector<std::string>& out) {
    // Keeps a failed comparison readable. The count is tested on entry only, so the loop over keys
    // missing from the first dump can still add some lines past the limit.
    if (out.size() > 20) return;
    // Values of different type are compared here as well. The JSON library treats an integer and a
    // float of equal value as equal, so 1 against 1.0 is not reported.
    if (a.type() != b.type() || (!a.is_object() && !a.is_array())) {
        if (a != b) out.push_back(where + ": " + a.dump() + " != " + b.dump());
        return;
    }
    if (a.is_array()) {
        // Arrays of unequal length give one line and are not compared element by element, as one
        // inserted element would make all those after it differ.
        if (a.size() != b.size()) return out.push_back(where + ": " + std::to_string(a.size()) + " != " + std::to_string(b.size()) + " elements");
        for (std::size_t i = 0; i < a.size(); ++i) differences(a[i], b[i], where + "[" + std::to_string(i) + "]", out);
        return;
    }
    // A key missing from the second dump is compared as null and shows up as "value != null". The
    // loop after this one finds keys that only the second dump has.
    for (const auto& [key, value] : a.items())
        differences(value, b.contains(key) ? b[key] : json(), where + "." + key, out);
    for (const auto& [key, value] : b.items())
        if (!a.contains(key)) out.push_back(where + "." + key + ": only in the replay");
}

std::string lines(const std::vector<std::string>& found) {
    std::string text;
    for (const auto& line : found) text += line + "\n";
    return text;
}

} // namespace

TEST(ReplayWindowTest, ARideInTheWindowReplaysHeadlessAndInTheWindowToTheSameStateFieldForField) {
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    test::WindowedRun run("replay_ride.txt");
    const auto ride = run.run(3.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1"});
    ASSERT_EQ(ride.exitCode, 0) << ride.err;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(run.dataDir() / "replays")) files.push_back(entry.path());
    // The ride must have left exactly one recording, and files[0] is used from here on without
    // another check.
    ASSERT_EQ(files.size(), 1u);

    const fs::path dump = run.work() / "replayed.json";
    const auto replay = test::runSkyshift({"--headless", "--replay", files[0].string(), "--dump", dump.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_NE(replay.err.find("the same result: level 1 complete after "), std::string::npos) << replay.err;
    const json replayed = test::readDump(dump, replay);
    const json& windowed = run.final();
    EXPECT_TRUE(test::isActive(windowed, "/Screens/LevelComplete")) << "the ride ended on the reward screen";
    std::vector<std::string> found;
    // Only these parts have to match. Others, such as the log, may differ between a run in the
    // window and a headless one.
    for (const char* part : {"scene", "objects", "prefs", "texts", "timeScale"}) differences(windowed[part], replayed[part], part, found);
    EXPECT_TRUE(found.empty()) << lines(found);

    // Played in the window it shows the same ride, says the same and ends the same.
    const json ridden = windowed;
    // From here on run.final() gives the replay's dump, which is why the ride's was copied first:
    // comparing through the old reference could set the replay against itself.
    const auto shown = run.replay(files[0]);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.err.find("the same result: level 1 complete after "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("window open: "), std::string::npos) << "played in the window";
    EXPECT_GT(run.picture().width, 0) << "the window's last frame is there";
    found.clear();
    for (const char* part : {"scene", "objects", "prefs", "texts", "timeScale"}) differences(ridden[part], run.final()[part], part, found);
    EXPECT_TRUE(found.empty()) << lines(found);
}
