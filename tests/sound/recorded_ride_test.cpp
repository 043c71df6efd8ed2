// The game's sound as a player hears it: mixes recorded from scripted headless runs
// (--audio-out), compared with runs that differ in one sound only.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/recorded_mix.hpp"
#include "common/scripted_run.hpp"

using nlohmann::json;
using test::fieldsOf;
using test::prefOf;

namespace {

using test::kQuiet;
using test::kHeard;
const std::vector<std::string> kCareerLevel1 = {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "COINSEARNED=15"};
const std::vector<std::string> kFreeRide = {"--set", "Mode=free"};

// A scripted run of the game with its mix recorded.
struct RecordedRun {
    explicit RecordedRun(const std::string& script) : run(script) {}

    test::RecordedMix play(double seconds, std::vector<std::string> options) {
        const auto file = folder.path() / "mix.wav";
        options.insert(options.end(), {"--audio-out", file.string()});
        const auto result = run.run(seconds, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return test::RecordedMix(file);
    }

    test::ScriptedRun run;
    test::TempDir folder;
};

std::string at(double seconds, const std::string& action) { return std::to_string(seconds) + " " + action; }

double speedBetween(const test::ScriptedRun& run, double from, double to) {
    const auto position = [&](double t) {
        const auto& p = test::objectIn(run.at(t), "/Bike0")["position"];
        return glm::dvec3(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
    };
    return glm::length(position(to) - position(from)) / (to - from);
}

// Runs `script` again with one more line, which stops one sound at `from` seconds, and
// compares with `mix` of the same run without it: the same before, that sound's share after.
void expectHeardFrom(const test::RecordedMix& mix, const std::string& script, const std::vector<std::string>& options,
                     const std::string& line, double from, const char* sound) {
    RecordedRun without(script);
    without.run.addLine(line);
    const auto other = without.play(mix.seconds(), options);
    EXPECT_LT(mix.rmsOfDifference(other, 0.0, from - 0.05), kQuiet) << sound << ": the same mix before";
    EXPECT_GT(mix.rmsOfDifference(other, from + 0.05, from + 0.3), kHeard) << sound << " is heard";
}

// The first snapshot time at which `holds` is true.
template <class Test> std::optional<double> firstTime(const test::ScriptedRun& run, Test holds) {
    for (const auto& [t, dump] : run.snapshots())
        if (holds(dump)) return t;
    return std::nullopt;
}

// A race start is the loudest moment of the game: four engines, the music and the interface at
// once. It stays below full scale (-1 dBFS) and the mix carries no offset from zero.
TEST(RecordedRideTest, ARaceStartHasHeadroomAndNoOffset) {
    RecordedRun race("hands_off.txt");
    const auto mix = race.play(4.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=4", "--autopilot"});
    EXPECT_GT(mix.rms(0.0, 4.0), kHeard);
    EXPECT_LT(mix.peak(0.0, 4.0), 0.89) << "peak below -1 dBFS";
    EXPECT_LT(std::abs(mix.offset(0.0, 4.0)), 0.002) << "no DC offset";
}

// The menu's music takes over from the splash's at 3 s: the old one fades out rather than
// stopping mid-wave, which would be a click.
TEST(RecordedRideTest, TheSplashMusicGivesWayToTheMenusWithoutAClick) {
    RecordedRun launch("hands_off.txt");
    launch.run.fromSplash();
    const auto mix = launch.play(5.0, {});
    const double ownSteps = std::max(mix.largestStep(1.0, 2.9), mix.largestStep(3.3, 5.0));
    EXPECT_GT(mix.rms(3.3, 5.0), kHeard) << "the menu's music plays";
    EXPECT_LT(mix.largestStep(2.9, 3.3), 1.5 * ownSteps);
}

TEST(RecordedRideTest, EngineIsHeardWhileRidingAndItsPitchRisesWithSpeed) {
    RecordedRun ride("crash_no_music.txt");
    ride.run.snapshotsEvery(0.8, 3.2, 0.4);
    const auto mix = ride.play(3.3, kFreeRide);
    const double slow = speedBetween(ride.run, 0.8, 1.2), fast = speedBetween(ride.run, 2.8, 3.2);
    ASSERT_GT(fast, 2 * slow) << "the ride speeds up";
    EXPECT_GT(mix.rms(0.8, 1.2), kHeard);
    EXPECT_GT(mix.rms(2.8, 3.2), kHeard);
    // Averaged over half a millisecond: the combustion hiss would count as pitch.
    EXPECT_GT(mix.crossingsPerSecond(2.8, 3.2, 0.0005), 1.3 * mix.crossingsPerSecond(0.8, 1.2, 0.0005))
        << "pitch follows speed";
}

TEST(RecordedRideTest, CrashIsHeardAndAfterItsSoundOffOnlyTheRiderlessBikesEngineIsLeft) {
    RecordedRun crash("crash_no_music.txt");
    crash.run.snapshotsEvery(2.0, 12.0, 0.05);
    const auto mix = crash.play(12.0, kFreeRide);
    const auto crashed = firstTime(crash.run, [](const json& d) { return fieldsOf(d, "/Bike0", "RiderAnimation")["crashed"].get<bool>(); });
    ASSERT_TRUE(crashed);
    const double t = *crashed;
    // After the crash clip and before the level-failed screen's own sound.
    const double from = t + 1.3, to = t + 1.9;
    EXPECT_GT(mix.rms(t - 0.05, t + 0.3), 2 * mix.rms(from, to)) << "the crash";
    EXPECT_GT(mix.rms(from, to), kHeard) << "the riderless bike's engine";

    RecordedRun engineOff("crash_no_music.txt");
    engineOff.run.addLine(at(t + 1.0, "call /Bike0/EngineSound AudioSource Stop"));
    const auto withoutEngine = engineOff.play(t + 2.0, kFreeRide);
    EXPECT_LT(withoutEngine.rmsOfDifference(mix, 0.0, t + 0.9), kQuiet) << "the same run up to there";
    EXPECT_LT(withoutEngine.rms(from, to), kQuiet) << "nothing but the engine was left";
}

TEST(RecordedRideTest, ListenerVolumeZeroAndThePauseMenuAreSilent) {
    RecordedRun muted("level_start.txt");
    const auto silent = muted.play(3.0, {"--set", "Mode=CareerMode", "--set", "LEVEL=1", "--set", "sounds=0"});
    EXPECT_NEAR(silent.seconds(), 3.0, 0.02);
    EXPECT_LT(silent.rms(0.0, 3.0), kQuiet);

    RecordedRun paused("pause.txt"); // pauses at 2 s, resumes at 3 s
    const auto mix = paused.play(4.0, kCareerLevel1);
    EXPECT_GT(mix.rms(1.0, 1.9), kHeard);
    EXPECT_LT(mix.rms(2.1, 2.9), kQuiet);
    EXPECT_GT(mix.rms(3.2, 4.0), kHeard);
}

TEST(RecordedRideTest, ALevelsMixHasMusicEngineAndACoin) {
    constexpr double kChange = 0.5; // when the music and the engine are stopped
    const double seconds = 7.0;
    RecordedRun level("coins_and_ring.txt");
    level.run.snapshotsEvery(0.5, seconds, 0.05);
    const auto mix = level.play(seconds, kCareerLevel1);
    const auto coin = firstTime(level.run, [](const json& d) { return prefOf(d, "COINSEARNED").get<int>() > 15; });
    ASSERT_TRUE(coin) << "the ride picks up a coin";
    ASSERT_GT(*coin, kChange + 0.5);

    expectHeardFrom(mix, "coins_and_ring.txt", kCareerLevel1, at(kChange, "call /Sound AudioSource Stop"), kChange, "music");
    expectHeardFrom(mix, "coins_and_ring.txt", kCareerLevel1, at(kChange, "call /Bike0/EngineSound AudioSource Stop"),
                    kChange, "engine");
    expectHeardFrom(mix, "coins_and_ring.txt", kCareerLevel1,
                    at(*coin + 0.02, "call /Bike0/Effects/CoinEffect AudioSource Stop"), *coin, "coin");
}

TEST(RecordedRideTest, TheWindBlowsWhileTheWingsAreOutAndTheJetsRoarOnceTheyBurn) {
    RecordedRun flight("take_off.txt");
    flight.run.snapshotsEvery(0.5, 6.5, 0.05);
    const auto mix = flight.play(6.5, kCareerLevel1);
    const auto wingsOut = firstTime(flight.run, [](const json& d) { return test::isActive(d, "/Bike0/Wings"); });
    const auto jetsOn = firstTime(flight.run, [](const json& d) { return test::isActive(d, "/Bike0/Wings/JetLeft"); });
    ASSERT_TRUE(wingsOut);
    ASSERT_TRUE(jetsOn);
    expectHeardFrom(mix, "take_off.txt", kCareerLevel1, at(*wingsOut + 0.02, "call /Bike0/Wings AudioSource Stop"),
                    *wingsOut, "wind");
    expectHeardFrom(mix, "take_off.txt", kCareerLevel1, at(*jetsOn + 0.02, "call /Bike0/Wings/JetLeft AudioSource Stop"),
                    *jetsOn, "jets");
}

} // namespace

TEST(RecordedRideTest, TheLevelCompleteJinglePlaysOnceOnTheRewardScreen) {
    const double jingle = test::RecordedMix(std::filesystem::path(SKYSHIFT_CONTENT_DIR) / "audio/level_complete.wav").seconds();
    const double shown = 1.0, seconds = shown + 2 * jingle + 1.0;
    const std::vector<std::string> completes = {at(0.5, "press close"), at(shown, "call /Screens UIManagerObject ShowLevelComplete")};
    RecordedRun with("mission_sounds.txt");
    for (const auto& line : completes) with.run.addLine(line);
    with.run.snapshotAt(shown + 0.1);
    const auto mix = with.play(seconds, kCareerLevel1);
    const json& music = fieldsOf(with.run.at(shown + 0.1), "/Sound", "AudioSource");
    ASSERT_EQ(music["clip"], fieldsOf(with.run.at(shown + 0.1), "/Sound", "SoundManager")["LevelComplete"]);

    // The same run with the jingle stopped as it starts: the two differ by the jingle alone.
    RecordedRun without("mission_sounds.txt");
    for (const auto& line : completes) without.run.addLine(line);
    without.run.addLine(at(shown + 0.05, "call /Sound AudioSource Stop"));
    const auto other = without.play(seconds, kCareerLevel1);
    EXPECT_GT(mix.rmsOfDifference(other, shown + 0.2, shown + 1.0), kHeard) << "the jingle is heard";
    EXPECT_LT(mix.rmsOfDifference(other, shown + jingle + 0.3, seconds - 0.1), kQuiet) << "and not again";
}
