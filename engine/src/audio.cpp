/*
 * Keeps the playback state as plain flags: play and playOneShot do nothing while the component is
 * inactive, and onEnable starts a source that has a clip and playOnAwake.
 */
#include "engine/audio.hpp"

namespace eng {

void AudioSource::play() {
    if (isActiveAndEnabled()) playing = true;
}

void AudioSource::playOneShot(const AudioClipRef& sound, float) {
    if (isActiveAndEnabled()) lastOneShot = sound;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) playing = true;
}

} // namespace eng
