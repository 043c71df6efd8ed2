// The autopilot plays every career level with the slowest and the fastest vehicle, through the
// player's inputs only, and finishes each within its time limit. Each run adds its row to the
// table that the "autopilot_table" test prints when all have run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/scripted_run.hpp"

using nlohmann::json;
using test::isActive;
using test::prefOf;

namespace {

struct CareerRun {
    int level;
    int vehicle;
    int fps = 60; // the window may run slower; the table is of 60 Hz runs
};
void PrintTo(const CareerRun& run, std::ostream* out) {
    *out << "level " << run.level << ", vehicle " << run.vehicle << " at " << run.fps << " Hz";
}

struct Outcome {
    std::string kind;
    double seconds = 0;
    double limit = 0;
    int stars = 0;
    int coins = 0;
};

// The autopilot's line for the finished level, e.g.
// "autopilot: level 3 (checkpoints) vehicle 9: complete after 41.2 s of 150 s, 3 stars, 60 coins".
std::optional<Outcome> completion(const std::string& log, int level, int vehicle) {
    const std::regex line("autopilot: level " + std::to_string(level) + " \\(([a-z0-9 ]+)\\) vehicle " + std::to_string(vehicle) +
                          ": complete after ([0-9.]+) s of ([0-9.]+) s, ([0-9]) stars, (-?[0-9]+) coins");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return std::nullopt;
    return Outcome{m[1], std::stod(m[2]), std::stod(m[3]), std::stoi(m[4]), std::stoi(m[5])};
}

void addTableRow(const CareerRun& run, const Outcome& o) {
    const std::filesystem::path rows = std::filesystem::path(SKYSHIFT_AUTOPILOT_TABLE_DIR);
    std::filesystem::create_directories(rows);
    char name[64], row[200];
    std::snprintf(name, sizeof name, "level-%02d-vehicle-%d.row", run.level, run.vehicle);
    std::snprintf(row, sizeof row, "| %d | %s | %d | %.1f s | %.0f s | %d | %d |", run.level, o.kind.c_str(), run.vehicle,
                  o.seconds, o.limit, o.stars, o.coins);
    std::ofstream(rows / name) << row << "\n";
}

class CareerLevelTest : public testing::TestWithParam<CareerRun> {};

std::string runName(const testing::TestParamInfo<CareerRun>& info) {
    const CareerRun& run = info.param;
    return "Level" + std::to_string(run.level) + "Vehicle" + std::to_string(run.vehicle) +
           (run.fps == 60 ? "" : "At" + std::to_string(run.fps) + "Hz");
}

} // namespace

TEST_P(CareerLevelTest, TheAutopilotFinishesTheLevelWithinItsTimeLimit) {
    const CareerRun career = GetParam();
    test::ScriptedRun run("hands_off.txt");
    // Long enough for the slowest allowed ride, the screen's delay and the paid reward.
    const double seconds = 260.0;
    const auto result = run.run(seconds, {"--autopilot", "--set", "Mode=CareerMode", "--set", "LEVEL=" + std::to_string(career.level),
                                          "--set", "UNLOCKLEVEL=" + std::to_string(career.level), "--set",
                                          "SELECTEDPlayer=" + std::to_string(career.vehicle), "--set", "COINSEARNED=0",
                                          "--fps", std::to_string(career.fps)});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const auto outcome = completion(result.err, career.level, career.vehicle);
    ASSERT_TRUE(outcome) << "the level was not completed; the autopilot's lines:\n"
                         << [&] {
                                std::istringstream lines(result.err);
                                std::string out;
                                for (std::string l; std::getline(lines, l);)
                                    if (l.find("autopilot") != std::string::npos || l.find("error") != std::string::npos) out += l + "\n";
                                return out;
                            }();
    EXPECT_LE(outcome->seconds, outcome->limit) << "over the time limit";
    EXPECT_GE(outcome->stars, 1);
    if (career.fps == 60) addTableRow(career, *outcome);

    // What a player sees and what the game keeps: the complete screen, the next level
    // unlocked, the completion reported.
    const json& after = run.final();
    EXPECT_TRUE(isActive(after, "/Screens/LevelComplete"));
    EXPECT_EQ(prefOf(after, "UNLOCKLEVEL"), career.level + 1);
    int completes = 0, reports = 0;
    for (const auto& e : run.analyticsFile()) {
        if (e.value("type", "") == "progression" && e.value("status", "") == "complete") {
            ++completes;
            EXPECT_EQ(e["progression"], "Mode CareerMode Level " + std::to_string(career.level));
        }
        if (e.value("name", "") == "level_complete_report") ++reports;
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(reports, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CareerLevelTest,
                         testing::ValuesIn([] {
                             std::vector<CareerRun> runs;
                             for (int level = 1; level <= 10; ++level)
                                 for (int vehicle : {0, 9}) runs.push_back({level, vehicle});
                             // The races at a window's slower frame rate, where riders bunch up
                             // differently in the pack.
                             for (int level : {4, 8}) runs.push_back({level, 0, 25});
                             return runs;
                         }()),
                         runName);

TEST(CareerLevelTest, WithNextTheAutopilotGoesOnToTheFollowingLevelThroughTheCompleteScreen) {
    test::ScriptedRun run("hands_off.txt");
    const auto result = run.run(60.0, {"--autopilot", "--autopilot-next", "--set", "Mode=CareerMode", "--set", "LEVEL=2",
                                       "--set", "UNLOCKLEVEL=2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(completion(result.err, 2, 0)) << result.err;
    EXPECT_NE(result.err.find("autopilot: level 3 ("), std::string::npos) << "level 3 never started";
    // It plays on as long as the run lasts: whichever level it has reached is the one on the map.
    const int reached = prefOf(run.final(), "LEVEL").get<int>();
    EXPECT_GE(reached, 3);
    EXPECT_TRUE(isActive(run.final(), "/Levels/Level" + std::to_string(reached)));
}
