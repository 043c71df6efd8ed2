#pragma once

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// A sound emitter. What it plays is state here; the audio output (when the run has one)
// plays it, scaled by the engine's listener volume.
class AudioSource : public Component {
public:
    static void reflect(TypeRegistry& types);
    AudioClipRef clip;
    float volume = 1.f; // 0..1
    float pitch = 1.f;  // playback speed factor
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.f;  // 0 heard as it is wherever it is, 1 placed at its object
    float minDistance = 1.f;   // metres: a placed source is at full volume within this
    float maxDistance = 500.f; // metres: and fades no further beyond this
    bool playing = false;
    bool paused = false;

    // Starts the clip from its beginning (again, when it was playing already).
    void play();
    void stop();
    void pause();   // keeps the place in the clip
    void unPause();
    // Plays `sound` once over whatever the source plays, at the source's volume times the scale.
    void playOneShot(const AudioClipRef& sound, float volumeScale = 1.f);
    bool isPlaying() const { return playing && !paused && isActiveAndEnabled(); }
    AudioClipRef lastOneShot;
    // Grows with each start, so an output can tell a restart from a clip that plays on.
    unsigned starts() const { return starts_; }

    void onEnable() override;
    void onDisable() override;

private:
    void begin();
    unsigned starts_ = 0;
    SetEntry<AudioSource> entry_;
};

// One playOneShot waiting for the output: the clip and how it is heard, taken at the call.
struct OneShot {
    AudioClipRef clip;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    Vec3 position{0.f};
};

// What the audio output plays: one per engine, made on first use. Headless runs have one
// too; without an output nothing reads it and one-shots are not kept.
class AudioWorld {
public:
    static AudioWorld& of(Engine& engine);

    // Sources started and not stopped since (playing or paused), in the order they started.
    ActiveSet<AudioSource> started;
    // One-shots since the output last took them; kept only while an output listens.
    std::vector<OneShot> oneShots;
    bool listening = false;
};

} // namespace eng
