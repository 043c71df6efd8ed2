#pragma once

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// The game's one player of music and interface sounds. The first one created survives every
// scene load; any later one removes itself.
class SoundManager : public eng::Component {
public:
    static SoundManager* Instance;
    // Starts before every component that sends analytics or plays through Instance when it
    // starts, wherever the scene file puts the sound manager.
    static constexpr int kExecutionOrder = -200;

    eng::ObjectRef resource;          // the object whose audio source plays the effects
    eng::AudioClipRef menuSound;      // menu music
    eng::AudioClipRef BgSound;        // level music
    eng::AudioClipRef LevelComplete;  // level-complete sound
    eng::AudioClipRef click;          // button click

    // Replaces the music with `clip`, from its beginning; it repeats as the music source is set to.
    void PlayAudio(const eng::AudioClipRef& clip);
    // Replaces the music with `clip` played once (a jingle), from its beginning.
    void PlayAudioOnce(const eng::AudioClipRef& clip);
    // Plays `clip` on the effects source, cutting off the effect playing there.
    void PlayOneShotSounds(const eng::AudioClipRef& clip);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(eng::TypeRegistry& types);

private:
    void playMusic(const eng::AudioClipRef& clip, bool loop);
    bool musicLoops_ = true; // as the scene set the music source up
};
