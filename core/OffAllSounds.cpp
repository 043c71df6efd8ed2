/*
 * Mutes the audio sources found under its object on enabling and keeps references to them in a
 * reflected list.
 */
#include "core/OffAllSounds.hpp"

#include "engine/engine.hpp"

void OffAllSounds::onEnable() {
    // Without this, enabling again would append the same sources twice.
    AllAudioSource.clear();
    for (eng::AudioSource* source : gameObject().getComponentsInChildren<eng::AudioSource>()) {
        AllAudioSource.emplace_back(source);
        source->volume = 0.f;
    }
}

void OffAllSounds::reflect(eng::TypeRegistry& types) {
    types.add<OffAllSounds>("OffAllSounds").field("AllAudioSource", &OffAllSounds::AllAudioSource);
}
