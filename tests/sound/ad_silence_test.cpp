// A full-screen ad sends the game to the background: its recorded mix goes quiet while the ad
// covers the screen and plays on when the player closes the ad.
#include <gtest/gtest.h>

#include "common/recorded_mix.hpp"
#include "common/scripted_run.hpp"

namespace {

using test::kQuiet;
using test::kHeard;

struct Case {
    const char* name;
    const char* script; // in tests/e2e/scripts
    bool fromSplash;
    std::vector<std::string> options;
    double shown, closed, seconds; // the ad comes up, is closed; the run's length
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"InterstitialOverTheLevelCompleteScreen", "interstitial_pause.txt", false,
     {"--set", "Mode=CareerMode", "--set", "LEVEL=1"}, 1.0, 3.0, 5.0},
    {"RewardedVideoFromTheMenu", "menu_watch_video.txt", true, {}, 4.0, 9.5, 11.0},
};

class AdSilenceTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(AdSilenceTest, TheMixIsQuietWhileTheAdCoversTheScreen) {
    const Case& c = GetParam();
    test::ScriptedRun run(c.script);
    if (c.fromSplash) run.fromSplash();
    run.snapshotAt(c.shown + 0.5);
    test::TempDir folder;
    const auto file = folder.path() / "mix.wav";
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--audio-out", file.string()});
    const auto result = run.run(c.seconds, options);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(run.at(c.shown + 0.5)["ads"]["overlay"].is_null()) << "the ad is up";
    ASSERT_TRUE(run.final()["ads"]["overlay"].is_null()) << "and closed";

    const test::RecordedMix mix(file);
    EXPECT_GT(mix.rms(c.shown - 0.8, c.shown - 0.1), kHeard) << "before the ad";
    EXPECT_LT(mix.rms(c.shown + 0.2, c.closed - 0.1), kQuiet) << "under the ad";
    EXPECT_GT(mix.rms(c.closed + 0.3, c.seconds - 0.1), kHeard) << "after it closed";
    // The mix fades out and back in: neither edge is a step above what the sound itself makes.
    const double ownSteps = mix.largestStep(c.shown - 0.8, c.shown - 0.1);
    EXPECT_LT(mix.largestStep(c.shown - 0.1, c.shown + 0.2), 1.5 * ownSteps) << "no click as the ad comes up";
    EXPECT_LT(mix.largestStep(c.closed - 0.1, c.closed + 0.3), 1.5 * ownSteps) << "no click as it closes";
}

INSTANTIATE_TEST_SUITE_P(Ads, AdSilenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
