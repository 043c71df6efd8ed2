/*
 * Holds the play state of audio sources and passes it to an AudioWorld kept as a service of the
 * engine. begin() and stop() enter and leave the world's started list, while playOneShot() queues
 * a separate sound without touching the playing state. reflect() makes fields and operations
 * reachable by name.
 */
#include "engine/audio/audio.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

// Creates the world on first use, so callers need not set it up beforehand.
AudioWorld& AudioWorld::of(Engine& engine) {
    if (auto* world = engine.service<AudioWorld>()) return *world;
    engine.setService(std::make_shared<AudioWorld>());
    return *engine.service<AudioWorld>();
}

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
    // A paused source still counts as playing and stays in the started list; pausing one that is
    // not playing does nothing.
    if (playing) paused = true;
}

void AudioSource::unPause() { paused = false; }

void AudioSource::playOneShot(const AudioClipRef& sound, float volumeScale) {
    if (!isActiveAndEnabled() || !sound) return;
    lastOneShot = sound;
    AudioWorld& world = AudioWorld::of(engine());
    if (!world.listening) return;
    // The two volumes multiply: 0.5 with a scale of 0.5 queues 0.25. The position is the one at
    // the time of the call.
    world.oneShots.push_back({sound, volume * volumeScale, pitch, spatialBlend, minDistance, maxDistance,
                              transform().position()});
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) begin();
    else if (playing) entry_.join(AudioWorld::of(engine()).started, this);
}

void AudioSource::onDisable() {
    // The playing state is cleared, so enabling the source again starts it only through
    // playOnAwake with a clip set.
    playing = false;
    paused = false;
    entry_.leave();
}

void AudioSource::reflect(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("playing", &AudioSource::playing)
        .field("paused", &AudioSource::paused)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
}

} // namespace eng
