// The opponents of a race are heard as the player's bike is: each one's engine plays at its
// bike and rises in pitch as it speeds up.
#include <gtest/gtest.h>

#include "common/career_levels.hpp"
#include "common/recorded_mix.hpp"
#include "common/scripted_run.hpp"

using nlohmann::json;

namespace {

using test::kQuiet;
using test::kHeard;

// The racers that ride by themselves, by object path.
std::vector<std::string> opponents(const json& dump) {
    std::vector<std::string> paths;
    for (const auto& o : dump["objects"]) {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        for (const auto& c : o["components"])
            if (c["type"] == "WaypointDriver") paths.push_back(o["path"]);
    }
    return paths;
}

// The engine loops that play on the object (or below it), with their fields.
std::vector<std::pair<std::string, json>> engineLoops(const json& dump, const std::string& root) {
    std::vector<std::pair<std::string, json>> loops;
    for (auto& [path, fields] : test::activeAudioSources(dump, root))
        if (fields["clip"] == "audio/engine_idle.wav" || fields["clip"] == "audio/engine_rev.wav") loops.emplace_back(path, fields);
    return loops;
}

} // namespace

TEST(OpponentEngineTest, EachOpponentsEngineIsHeardAndRisesInPitchWithItsSpeed) {
    const int level = test::careerLevelWith("RankManager");
    ASSERT_GT(level, 0) << "no race in the career";
    test::TempDir folder;
    auto recordedTo = [&](const char* file) {
        return std::vector<std::string>{"--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(level),
                                        "--audio-out", (folder.path() / file).string()};
    };

    // The player stands beside the start, out of the opponents' way, while they ride off (one
    // behind a standing player brakes for it).
    const std::string standAside = "0.05 teleport /Bike0 880 0.1 0";
    test::ScriptedRun with("mission_sounds.txt");
    with.addLine(standAside);
    with.snapshotAt(0.2);
    with.snapshotAt(3.0);
    const auto heard = with.run(3.5, recordedTo("with.wav"));
    ASSERT_EQ(heard.exitCode, 0) << heard.err;
    const auto racers = opponents(with.at(0.2));
    ASSERT_GE(racers.size(), 2u);
    for (const auto& racer : racers) {
        SCOPED_TRACE(racer);
        const auto start = engineLoops(with.at(0.2), racer), later = engineLoops(with.at(3.0), racer);
        ASSERT_EQ(start.size(), 2u) << "an idle and a high-rev loop";
        ASSERT_EQ(later.size(), 2u);
        for (std::size_t i = 0; i < start.size(); ++i) {
            EXPECT_TRUE(later[i].second["playing"].get<bool>()) << later[i].first;
            EXPECT_EQ(later[i].second["spatialBlend"], 1) << later[i].first << " is placed at its bike";
            EXPECT_GT(later[i].second["pitch"].get<double>(), start[i].second["pitch"].get<double>() + 0.2) << later[i].first;
        }
    }

    // The same run with the opponents' engines stopped at once: what is missing is theirs.
    test::ScriptedRun without("mission_sounds.txt");
    without.addLine(standAside);
    for (const auto& racer : racers)
        for (const auto& [path, fields] : engineLoops(with.at(0.2), racer)) without.addLine("0.05 call " + path + " AudioSource Stop");
    const auto quiet = without.run(3.5, recordedTo("without.wav"));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    const test::RecordedMix mix(folder.path() / "with.wav"), other(folder.path() / "without.wav");
    EXPECT_LT(mix.rmsOfDifference(other, 0.0, 0.04), kQuiet) << "the same mix before they are stopped";
    EXPECT_GT(mix.rmsOfDifference(other, 0.5, 3.0), kHeard) << "the opponents' engines";
}
