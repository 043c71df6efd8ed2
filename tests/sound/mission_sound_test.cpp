// The sounds of missions as a player hears them: each recorded mix is compared with one of the
// same run in which that one sound is stopped as it starts.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "common/career_levels.hpp"
#include "common/recorded_mix.hpp"
#include "common/scripted_run.hpp"

using nlohmann::json;

namespace {

using test::kQuiet;
using test::kHeard;

struct SoundCase {
    const char* name;                // of the test case
    const char* sound;
    const char* levelHolds;          // the kind of level
    std::vector<std::string> lines;  // what the player does
    const char* clip;                // the sound's clip
    double seconds;                  // how long to play
    bool loops = false;              // plays from the start on: ride up to it, then stop it
    int level = 0;                   // a career level of its own, else the first that holds `levelHolds`
};

// Where and when the clip starts: the first snapshot after `after` in which a source of it
// plays that did not play in the snapshot before (a loop that plays all along: the first
// snapshot after `after` in which it plays).
struct Start {
    std::string path;
    double time = 0.0;
};

std::optional<Start> startOf(const test::ScriptedRun& run, const std::string& clip, double after, bool loops) {
    std::set<std::string> before;
    for (const auto& [t, dump] : run.snapshots()) {
        std::set<std::string> now;
        for (const auto& [path, fields] : test::activeAudioSources(dump, ""))
            if (fields["clip"].is_string() && fields["clip"] == clip && fields.value("playing", false)) now.insert(path);
        if (t > after)
            for (const auto& path : now)
                if (loops || !before.contains(path)) return Start{path, t};
        before = now;
    }
    return std::nullopt;
}

test::RecordedMix play(test::ScriptedRun& run, const test::TempDir& folder, const char* name, const SoundCase& c, int level) {
    const auto file = folder.path() / name;
    const auto result = run.run(c.seconds, {"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level),
                                            "--audio-out", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return test::RecordedMix(file);
}

const SoundCase kSoundCases[] = {
    {"GateChime", "the chime of the gate that opens", "CheckpointController", {"0.5 press throttle"}, "audio/checkpoint.wav", 18.0},
    {"PoliceSiren", "the police siren", "GangThief", {}, "audio/siren.wav", 8.5, true},
    {"WrongWayBuzz", "the wrong-way buzz", "RankManager", {"0.2 press throttle", "1.0 press left", "4.5 release left"}, "audio/wrong_way.wav", 7.0},
    {"StarSparkle", "a star's sparkle", "CheckpointController", {"0.5 press close", "1.0 call /Screens UIManagerObject ShowLevelComplete"}, "audio/star.wav", 3.5},
    {"CareerFanfare", "the fanfare of the career's end", "CheckpointController",
     {"0.5 press close", "1.0 call /Screens UIManagerObject ShowLevelComplete"}, "audio/career_complete.wav", 4.5, false, 10},
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.sound; }

class MissionSoundTest : public ::testing::TestWithParam<SoundCase> {};

} // namespace

TEST_P(MissionSoundTest, IsHeardWhenItStarts) {
    const SoundCase& c = GetParam();
    const int level = c.level > 0 ? c.level : test::careerLevelWith(c.levelHolds);
    ASSERT_GT(level, 0) << c.sound;
    test::TempDir folder;
    std::vector<std::string> lines = c.lines;
    if (c.loops) {
        // A placed loop far off is faint: once the opening shot is over (6 s: the chase camera
        // is the listener until then), put the rider 6 m from the first source that plays.
        test::ScriptedRun scout("mission_sounds.txt");
        scout.snapshotAt(6.45);
        play(scout, folder, "scout.wav", c, level);
        const auto source = startOf(scout, c.clip, 0.0, true);
        ASSERT_TRUE(source) << c.sound << " never plays (level " << level << ")";
        const auto& at = test::objectIn(scout.at(6.45), source->path)["position"];
        lines.push_back("6.5 teleport /Bike0 " + std::to_string(at[0].get<double>()) + " " +
                        std::to_string(at[1].get<double>() + 0.05) + " " + std::to_string(at[2].get<double>() - 6.0));
    }
    test::ScriptedRun with("mission_sounds.txt");
    for (const auto& line : lines) with.addLine(line);
    with.snapshotsEvery(0.05, c.seconds - 0.5, 0.05);
    const auto mix = play(with, folder, "with.wav", c, level);
    // The first gate opens as the level starts; the chime to listen to is the next one's.
    const auto start = startOf(with, c.clip, c.loops ? 7.5 : 0.3, c.loops); // the camera has caught up by 7.5 s
    ASSERT_TRUE(start) << c.sound << " never plays (level " << level << ")";

    test::ScriptedRun without("mission_sounds.txt");
    for (const auto& line : lines) without.addLine(line);
    without.addLine(std::to_string(start->time) + " call " + start->path + " AudioSource Stop");
    const auto other = play(without, folder, "without.wav", c, level);
    EXPECT_LT(mix.rmsOfDifference(other, 0.0, start->time - 0.1), kQuiet) << c.sound << ": the same mix before";
    EXPECT_GT(mix.rmsOfDifference(other, start->time + 0.05, start->time + 0.3), kHeard)
        << c.sound << " from " << start->path << " at " << start->time << " s";
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionSoundTest, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });
