// Chance as a player meets it: each launch differs, and a given --seed repeats a run exactly.
#include <gtest/gtest.h>

#include "common/scripted_run.hpp"

namespace {

// Comparing a row of twelve lines makes it far less likely that two unseeded launches agree by
// luck.
constexpr int kPraises = 12;

// The praise shown after each of the script's checkpoint dialogs.
std::vector<std::string> praises(test::ScriptedRun& run, const std::vector<std::string>& options) {
    // Snapshots fall at 0.6, 2.6 and so on up to 22.6 s, inside the 24 s run; reading them back
    // repeats the same expression.
    for (int i = 0; i < kPraises; ++i) run.snapshotAt(0.6 + 2.0 * i);
    const auto result = run.run(2.0 * kPraises, options);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> said;
    for (int i = 0; i < kPraises; ++i) {
        const auto& dump = run.at(0.6 + 2.0 * i);
        EXPECT_TRUE(test::isActive(dump, "/Screens/Dialog"));
        said.push_back(dump["texts"]["/Screens/Dialog/Line"]);
    }
    return said;
}

} // namespace

TEST(ChanceTest, LaunchesDifferUnlessTheyGiveTheSameSeed) {
    const std::vector<std::string> career = {"--set", "Mode=CareerMode", "--set", "LEVEL=1"};
    // Works on a copy, so career itself stays without a seed for the first two runs.
    auto seeded = [&](const std::string& seed) {
        auto options = career;
        options.insert(options.end(), {"--seed", seed});
        return options;
    };
    // Four separate runs, each with its own data folder, so preferences saved by one launch cannot
    // influence another.
    test::ScriptedRun first("praise.txt"), second("praise.txt"), repeat("praise.txt"), again("praise.txt");
    // Without this call run() would add "--seed 1" to both launches and their praises would match.
    first.unseeded();
    second.unseeded();
    const auto a = praises(first, career);
    const auto b = praises(second, career);
    EXPECT_NE(a, b) << "two launches without --seed";
    EXPECT_EQ(praises(repeat, seeded("4242")), praises(again, seeded("4242")));
    EXPECT_NE(first.final()["log"].dump().find("random seed"), std::string::npos) << "the seed is logged to repeat a run";
}
