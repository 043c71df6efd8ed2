// The replay file: what is written reads back the same, texts of any kind included; the oldest
// files go when there are too many.
#include "engine/run_recording.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "common/headless_world.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RunRecordingTest, WhatIsWrittenReadsBackTheSame) {
    eng::RunRecording r;
    r.gameVersion = "skyshift 0.1 (commit \"x\\y\")";
    r.contentHash = "00ff";
    r.seed = 4294967295u;
    r.firstScene = "For AI Testing";
    r.prefs = {{"LEVEL", eng::PreferenceStore::Entry::Type::Integer, -7},
               {"sounds", eng::PreferenceStore::Entry::Type::Float, 0.35f},
               {"keys.fly", eng::PreferenceStore::Entry::Type::Text, std::string("G | #\nH")}};
    r.results = {"level 1 complete after 21.2 s, 80 coins, 3 stars"};
    eng::ScriptAction bar{0, "click", {"/Canvas/|"}, 0};
    eng::ScriptAction pipe{0, "call", {"/Screens", "UIManagerObject", "ShowCustomDialog", "|", ""}, 0};
    r.frames = {{1.0 / 60.0, {}}, {1.0 / 60.0, {bar, pipe}}, {0.016671, {{0, "axis", {"throttle", "0.30000001192092896"}, 0}}}};

    const std::string text = eng::formatRecording(r);
    const eng::RunRecording read = eng::parseRecording(text, "r.skyreplay");
    EXPECT_EQ(eng::formatRecording(read), text);
    EXPECT_EQ(read.gameVersion, r.gameVersion);
    EXPECT_EQ(std::get<std::string>(read.prefs[2].value), "G | #\nH");
    EXPECT_EQ(std::get<float>(read.prefs[1].value), 0.35f);
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.frames[1].seconds, 1.0 / 60.0);
    ASSERT_EQ(read.frames[1].actions.size(), 2u);
    EXPECT_EQ(read.frames[1].actions[0].args, bar.args);
    EXPECT_EQ(read.frames[1].actions[1].args, pipe.args);
    EXPECT_EQ(read.frames[2].seconds, 0.016671);
    EXPECT_LT(text.size(), 600u);
}

} // namespace

namespace {

TEST(RunRecordingTest, TheOldestReplaysGoUntilTheNewestAreLeftAndOtherFilesStay) {
    namespace fs = std::filesystem;
    const test::TempDir temp;
    const fs::path& folder = temp.path();
    fs::create_directories(folder / "kept.skyreplay"); // a folder, not a replay
    const auto now = fs::file_time_type::clock::now();
    // Names out of age order: the time of the last change decides, the name only among equals.
    const struct {
        const char* name;
        int hoursOld;
    } files[] = {{"a.skyreplay", 1}, {"b.skyreplay", 5}, {"c.skyreplay", 3}, {"d.skyreplay", 5}, {"e.skyreplay", 2},
                 {"notes.txt", 9}, {"f.skyreplay.tmp", 9}};
    for (const auto& f : files) {
        std::ofstream(folder / f.name) << "x";
        fs::last_write_time(folder / f.name, now - std::chrono::hours(f.hoursOld));
    }
    EXPECT_TRUE(eng::removeOldReplays(folder, 5).empty()) << "five replays, five kept";
    const auto removed = eng::removeOldReplays(folder, 2);
    EXPECT_EQ(removed, (std::vector<fs::path>{folder / "b.skyreplay", folder / "d.skyreplay", folder / "c.skyreplay"}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.skyreplay", "e.skyreplay", "f.skyreplay.tmp", "kept.skyreplay", "notes.txt"}));
    EXPECT_TRUE(eng::removeOldReplays(folder / "missing", 0).empty()) << "no folder, nothing to remove";
}

} // namespace
