// The replay file: what is written reads back the same, texts of any kind included.
#include "engine/run/run_recording.hpp"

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
