#pragma once

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace eng {

// A sound emitter. What it plays is state here; the audio output reads it, scaled by the
// engine's listener volume.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.f; // 0..1
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool playing = false;

    void play();
    void stop() { playing = false; }
    void playOneShot(const AudioClipRef& sound, float volumeScale = 1.f);
    bool isPlaying() const { return playing && isActiveAndEnabled(); }
    AudioClipRef lastOneShot;

    void onEnable() override;
    void onDisable() override { playing = false; }
};

class Camera : public Component {
public:
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float fieldOfView = 60.f; // degrees, vertical
};

} // namespace eng
