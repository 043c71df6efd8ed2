#pragma once

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/render_world.hpp"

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

// The view the window draws from: the first active camera of the scene, at its object's
// placement, looking along its forward axis.
class Camera : public Component {
public:
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.f; // metres
    float fieldOfView = 60.f;    // degrees, vertical

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Camera> entry_;
};

} // namespace eng
