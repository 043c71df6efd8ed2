/*
 * Drives the sound manager and the analytics reports by object path, component and method name,
 * the way scripts call them. The test builds a small scene in a headless world, calls each method
 * with text arguments, then inspects the audio sources, the log and the recorded events.
 */
#include <gtest/gtest.h>

#include "common/headless_world.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input_script.hpp"

using nlohmann::json;

namespace {

// Runs one input-script "call" line, as a scene binding or a test script would.
void call(test::HeadlessWorld& world, std::vector<std::string> args) {
    eng::performAction(world.engine(), eng::ScriptAction{0.0, "call", std::move(args), 1}, "test");
}

// The manager's `resource` is the path of the child that plays effects, so renaming either object
// means changing it too. Music plays on the source beside the manager.
json soundScene() {
    return json::array({{{"name", "Sound"}, {"tag", "SoundManager"},
                         {"components", {{{"type", "SoundManager"}, {"resource", "/Sound/Effects"}}, {{"type", "AudioSource"}}}},
                         {"children", {{{"name", "Effects"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}}}}},
                        {{"name", "Data"}, {"components", {{{"type", "Data"}}}}}});
}

} // namespace

TEST(SoundManagerTest, MusicEffectsAndReportsCanBeCalledByName) {
    test::HeadlessWorld world;
    // Four bytes will do, as the checks look only at the clip's path and the playing state.
    world.writeContent("audio/tune.wav", "RIFF");
    world.writeContent("audio/ping.wav", "RIFF");
    world.loadScene("Sounds", soundScene());
    world.frames(1);

    call(world, {"/Sound", "SoundManager", "PlayAudio", "audio/tune.wav"});
    auto& music = world.component<eng::AudioSource>("/Sound");
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->path, "audio/tune.wav");
    EXPECT_TRUE(music.isPlaying());

    call(world, {"/Sound", "SoundManager", "PlayOneShotSounds", "audio/ping.wav"});
    auto& effects = world.component<eng::AudioSource>("/Sound/Effects");
    ASSERT_TRUE(effects.clip);
    EXPECT_EQ(effects.clip->path, "audio/ping.wav");
    EXPECT_TRUE(effects.isPlaying());

    // Needs the tune from the first call still in place, to show that a missing file leaves the
    // clip alone.
    call(world, {"/Sound", "SoundManager", "PlayAudio", "audio/missing.wav"});
    EXPECT_TRUE(world.log().contains("no content file 'audio/missing.wav'"));
    EXPECT_EQ(music.clip->path, "audio/tune.wav") << "a bad argument changes nothing";

    call(world, {"/Data", "Data", "SendFailEvent", "4", "120", "Water"});
    const auto& events = eng::Analytics::of(world.engine()).events();
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "level_fail_report");
    EXPECT_EQ(events.back()["parameters"]["Reason"], "Water");
}
