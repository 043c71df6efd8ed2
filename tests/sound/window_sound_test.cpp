// The window plays through the system's sound device (here OpenAL Soft's wave back end, which
// writes what the device would play to a file in real time) and goes on without one.
#include <gtest/gtest.h>

#include <fstream>

#include "common/recorded_mix.hpp"
#include "common/windowed_run.hpp"

namespace {

int linesWith(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(WindowSoundTest, TheWindowPlaysOnTheSoundDeviceAndWithoutOneSaysSoOnceAndGoesOn) {
    if (const std::string why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    test::WindowedRun heard("ride.txt");
    const auto wave = heard.work() / "device.wav";
    const auto config = heard.work() / "openal.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave.string() << "\n";
    heard.environment("ALSOFT_CONF", config.string());
    const auto played = heard.run(1.5, {"--set", "Mode=free"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const test::RecordedMix device(wave);
    EXPECT_GT(device.seconds(), 1.0);
    EXPECT_GT(device.rms(0.0, device.seconds()), 0.01) << "music and engine";

    test::WindowedRun silent("ride.txt");
    silent.environment("ALSOFT_DRIVERS", "no-such-driver");
    const auto quiet = silent.run(0.5, {"--set", "Mode=free"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(linesWith(quiet.err, "sound: no sound device, the game plays silently"), 1) << quiet.err;
    EXPECT_EQ(linesWith(quiet.err, "ALSA"), 0) << quiet.err;
}

} // namespace
