// The sound output renders the audio sources' state: a mix recorded frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "common/headless_world.hpp"
#include "common/recorded_mix.hpp"
#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/sound/audio_output.hpp"

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kToneHz = 440.0;
using test::kQuiet;

// A scene with a camera at the origin looking along +z and one audio source playing a
// looping 440 Hz tone; the mix of each frame is recorded.
class Mix {
public:
    // Entries in `source` overwrite the defaults below, so a test names only the fields that
    // differ, such as a volume or another clip.
    explicit Mix(json source = json::object(), std::array<double, 3> at = {0, 0, 0}) {
        std::filesystem::create_directories(world.contentDir() / "audio");
        test::writeTone(world.contentDir() / "audio/tone.wav", kToneHz, 2.0, 0.5);
        // An octave above the tone and only a quarter of a second long, so tests can tell it by
        // its pitch and hear it end.
        test::writeTone(world.contentDir() / "audio/blip.wav", 2 * kToneHz, 0.25, 0.5);
        test::writeTone(world.contentDir() / "audio/tone.ogg", kToneHz, 2.0, 0.5);
        world.writeContent("audio/broken.wav", "RIFF, but not a sound");
        json fields = {{"type", "AudioSource"}, {"clip", "audio/tone.wav"}, {"loop", true}};
        fields.update(source);
        world.loadScene("Mix", json::array({
            {{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Source"}, {"position", at}, {"components", {fields}}},
        }));
        world.frames(1);
        // The recording opens after the scene's first frame, so second 0 of the mix is the start
        // of the first `run`.
        output = eng::AudioOutput::openRecording(world.engine(), recordings.path() / "mix.wav");
    }

    eng::AudioSource& source() { return world.component<eng::AudioSource>("/Source"); }

    void run(double seconds) {
        // The small margin absorbs rounding: thirty additions of 1/60 may land just under 0.5, and
        // without it a 31st frame would run. The world steps first, so the output renders the
        // state that this frame left.
        for (double t = 0.0; t + 1e-9 < seconds; t += kFrame) {
            world.frames(1, kFrame);
            output->afterFrame(kFrame);
        }
    }

    // Leaves `output` null, so `run` must not be called afterwards.
    test::RecordedMix finish() {
        output.reset(); // closes the file
        return test::RecordedMix(recordings.path() / "mix.wav");
    }

    // Members are destroyed in reverse order: the output goes first, while its folder and engine
    // still exist.
    test::HeadlessWorld world;
    test::TempDir recordings;
    std::unique_ptr<eng::AudioOutput> output;
};

// The RMS of the default source, recorded on first use and kept as the yardstick for the other
// tests.
double plainLevel() {
    static const double level = [] {
        Mix mix;
        mix.run(1.0);
        return mix.finish().rms(0.2, 1.0);
    }();
    return level;
}

TEST(AudioOutputTest, RecordingHoldsTheFramesTimeAndTheToneAtItsPitch) {
    Mix mix;
    mix.run(1.5);
    const auto heard = mix.finish();
    EXPECT_NEAR(heard.seconds(), 1.5, 1.0 / 60);
    EXPECT_GT(heard.rms(0.2, 1.4), 0.05);
    // A sine crosses zero twice per cycle, so 440 Hz gives 880 crossings per second.
    EXPECT_NEAR(heard.crossingsPerSecond(0.2, 1.4), 2 * kToneHz, 20);
    EXPECT_NEAR(heard.rmsLeft(0.2, 1.4), heard.rmsRight(0.2, 1.4), 0.01) << "a source heard as it is sits in the middle";
}

TEST(AudioOutputTest, VolumePitchAndListenerVolumeShapeWhatIsHeard) {
    // Source volume and listener volume multiply: in "both", 0.5 times 0.5 gives a level of 0.25,
    // while pitch 0.5 halves 440 Hz to 220 Hz.
    struct Case {
        const char* what;
        json fields;
        float listenerVolume;
        double level;     // share of the plain tone's RMS
        double frequency; // Hz
    } cases[] = {
        {"half volume", {{"volume", 0.5}}, 1.f, 0.5, kToneHz},
        {"double pitch", {{"pitch", 2.0}}, 1.f, 1.0, 2 * kToneHz},
        {"listener at a quarter", json::object(), 0.25f, 0.25, kToneHz},
        {"both", {{"volume", 0.5}, {"pitch", 0.5}}, 0.5f, 0.25, kToneHz / 2},
        {"the tone as Ogg Vorbis", {{"clip", "audio/tone.ogg"}}, 1.f, 1.0, kToneHz},
    };
    for (const Case& c : cases) {
        Mix mix(c.fields);
        mix.world.engine().setListenerVolume(c.listenerVolume);
        mix.run(1.0);
        const auto heard = mix.finish();
        // The tolerance is 5% of the plain level, not of the expected one: a quarter-level case
        // passes between 0.20 and 0.30 of the plain tone.
        EXPECT_NEAR(heard.rms(0.2, 1.0), c.level * plainLevel(), 0.05 * plainLevel()) << c.what;
        EXPECT_NEAR(heard.crossingsPerSecond(0.2, 1.0), 2 * c.frequency, 0.05 * 2 * c.frequency) << c.what;
    }
}

TEST(AudioOutputTest, WhatSilencesAPlayingSourceSilencesItFromTheNextFrame) {
    using Act = std::function<void(Mix&)>;
    // Each act happens between two frames, at 0.5 s of the mix. Silence is measured from 0.55 s,
    // three frames later.
    const std::pair<const char*, Act> cases[] = {
        {"Stop", [](Mix& m) { m.source().stop(); }},
        {"Pause", [](Mix& m) { m.source().pause(); }},
        {"mute", [](Mix& m) { m.source().mute = true; }},
        {"volume 0", [](Mix& m) { m.source().volume = 0.f; }},
        {"listener volume 0", [](Mix& m) { m.world.engine().setListenerVolume(0.f); }},
        {"component switched off", [](Mix& m) { m.source().setEnabled(false); }},
        {"object switched off", [](Mix& m) { m.world.object("/Source").setActive(false); }},
        {"object destroyed", [](Mix& m) { m.world.engine().destroy(m.world.object("/Source")); }},
    };
    for (const auto& [what, act] : cases) {
        Mix mix;
        mix.run(0.5);
        act(mix);
        mix.run(0.5);
        const auto heard = mix.finish();
        EXPECT_GT(heard.rms(0.1, 0.45), 0.05) << what;
        EXPECT_LT(heard.rms(0.55, 1.0), kQuiet) << what;
    }
}

TEST(AudioOutputTest, UnPauseGoesOnAndPlayStartsAgainAfterAClipThatEnded) {
    // The pause covers 0.3 s to 0.6 s of the mix, and both windows start 0.05 s after the change
    // they test.
    Mix paused;
    paused.run(0.3);
    paused.source().pause();
    paused.run(0.3);
    paused.source().unPause();
    paused.run(0.4);
    const auto resumed = paused.finish();
    EXPECT_LT(resumed.rms(0.35, 0.6), kQuiet);
    EXPECT_NEAR(resumed.rms(0.65, 1.0), plainLevel(), 0.05 * plainLevel());

    // The blip lasts 0.25 s, so it is over well before `play` at 0.5 s, and the second round ends
    // by 0.75 s.
    Mix once(json{{"clip", "audio/blip.wav"}, {"loop", false}});
    once.run(0.5);
    once.source().play();
    once.run(0.5);
    const auto twice = once.finish();
    EXPECT_GT(twice.rms(0.0, 0.2), 0.05) << "plays on awake";
    EXPECT_LT(twice.rms(0.3, 0.5), kQuiet) << "a clip played once ends";
    EXPECT_GT(twice.rms(0.52, 0.7), 0.05) << "Play starts it again";
}

TEST(AudioOutputTest, APlacedSourceIsHeardFromItsSideAndFadesWithDistance) {
    Mix right(json{{"spatialBlend", 1.0}}, {3, 0, 0});
    right.run(1.0);
    const auto fromRight = right.finish();
    EXPECT_GT(fromRight.rmsRight(0.2, 1.0), 2 * fromRight.rmsLeft(0.2, 1.0)) << "+x is the camera's right";

    // Same position as before, but with a blend of 0 the place no longer matters and both sides
    // are equally loud.
    Mix unplaced(json{{"spatialBlend", 0.0}}, {3, 0, 0});
    unplaced.run(1.0);
    const auto asIs = unplaced.finish();
    EXPECT_NEAR(asIs.rmsLeft(0.2, 1.0), asIs.rmsRight(0.2, 1.0), 0.01);

    const auto levelAt = [](double distance) {
        Mix mix(json{{"spatialBlend", 1.0}, {"minDistance", 2.0}}, {0, 0, distance});
        mix.run(1.0);
        return mix.finish().rms(0.2, 1.0);
    };
    // At 2 the source sits exactly at `minDistance`, the reference level. At 40 the expected share
    // is 2 / 40 = 0.05, and 0.03 to 0.07 passes.
    const double ratio = levelAt(40) / levelAt(2);
    EXPECT_NEAR(ratio, 2.0 / 40.0, 0.02) << "inverse distance beyond minDistance";
}

// The one-shot starts at 0.3 s and ends near 0.55 s, so the mix is quiet again from 0.6 s. Its 880
// Hz give 1760 crossings per second, four times 440. Calling `play` at 1.0 s tries the broken clip
// again, yet the log must still hold a single report.
TEST(AudioOutputTest, OneShotsPlayOverTheClipAndABrokenClipIsReportedOnce) {
    Mix mix(json{{"clip", "audio/broken.wav"}});
    mix.run(0.3);
    mix.source().playOneShot(mix.world.engine().content().loadClip("audio/blip.wav"));
    mix.run(0.7);
    mix.source().play();
    mix.run(0.2);
    const auto heard = mix.finish();
    EXPECT_LT(heard.rms(0.0, 0.3), kQuiet) << "nothing to play in the broken file";
    EXPECT_GT(heard.rms(0.32, 0.5), 0.05) << "the one-shot";
    EXPECT_NEAR(heard.crossingsPerSecond(0.32, 0.5), 4 * kToneHz, 60);
    EXPECT_LT(heard.rms(0.6, 1.2), kQuiet);
    int reports = 0;
    for (const auto& line : mix.world.log().lines())
        if (line.message.starts_with("sound: cannot play audio/broken.wav: ")) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST(AudioOutputTest, ARecordingThatCannotBeWrittenSaysWhere) {
    test::HeadlessWorld world;
    try {
        eng::AudioOutput::openRecording(world.engine(), "/nonexistent-folder/mix.wav");
        // Reached only if nothing was thrown. An exception that is not a `std::runtime_error`
        // passes the handler below and fails the test too.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/mix.wav"), std::string::npos) << e.what();
    }
}

} // namespace
