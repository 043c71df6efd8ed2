/*
 * Tracks the play state of audio sources and records in the engine's shared AudioWorld what has
 * been started. Sources join its started list through entry_, and one-shot sounds are queued in
 * oneShots.
 */
#include "engine/audio.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace eng {

AudioWorld& AudioWorld::of(Engine& engine) {
    if (auto* world = engine.service<AudioWorld>()) return *world;
    engine.setService(std::make_shared<AudioWorld>());
    return *engine.service<AudioWorld>();
}

// Also restarts a source that is already playing; starts_ grows each time, which marks the new
// start.
void AudioSource::begin() {
    playing = true;
    paused = false;
    ++starts_;
    entry_.join(AudioWorld::of(engine()).started, this);
}

void AudioSource::play() {
    if (isActiveAndEnabled()) begin();
}

void AudioSource::stop() {
    playing = false;
    paused = false;
    entry_.leave();
}

void AudioSource::pause() {
    if (playing) paused = true;
}

void AudioSource::unPause() { paused = false; }

void AudioSource::playOneShot(const AudioClipRef& sound, float volumeScale) {
    if (!isActiveAndEnabled() || !sound) return;
    // Remembered even when the world is not listening, in which case nothing is queued.
    lastOneShot = sound;
    AudioWorld& world = AudioWorld::of(engine());
    if (!world.listening) return;
    world.oneShots.push_back({sound, volume * volumeScale, pitch, spatialBlend, minDistance, maxDistance,
                              transform().position()});
}

void AudioSource::onEnable() {
    // A source that was set playing while disabled only joins the list; its start is not counted
    // again.
    if (playOnAwake && clip) begin();
    else if (playing) entry_.join(AudioWorld::of(engine()).started, this);
}

void AudioSource::onDisable() {
    playing = false;
    paused = false;
    entry_.leave();
}

} // namespace eng
