/*
 * Plays music through the audio source on its own object and effects through the one on
 * `resource`, so an effect does not interrupt the music. The instance that wakes first claims
 * Instance and starts the menu music; both ways of playing music meet in playMusic, which sets the
 * clip and looping before it plays.
 */
#include "core/SoundManager.hpp"

#include "engine/analytics/analytics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::awake() {
    // A later copy leaves before it touches Instance or starts music of its own.
    if (Instance && Instance != this) {
        engine().destroy(gameObject());
        return;
    }
    Instance = this;
    // Read before the first playMusic, which overwrites the source's loop flag. After a jingle has
    // set it to false, PlayAudio restores looping from this value.
    if (auto* music = gameObject().getComponent<eng::AudioSource>()) musicLoops_ = music->loop;
    engine().dontDestroyOnLoad(gameObject());
    PlayAudio(menuSound);
}

void SoundManager::start() {
    if (Instance != this) return;
    eng::Analytics::of(engine()).initialize();
}

void SoundManager::onDestroy() {
    // A destroyed duplicate must not clear the pointer to the surviving manager.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayAudio(const eng::AudioClipRef& clip) { playMusic(clip, musicLoops_); }

void SoundManager::PlayAudioOnce(const eng::AudioClipRef& clip) { playMusic(clip, false); }

void SoundManager::playMusic(const eng::AudioClipRef& clip, bool loop) {
    auto* music = gameObject().getComponent<eng::AudioSource>();
    if (!music) return reportMissing("AudioSource");
    music->clip = clip;
    music->loop = loop;
    music->play();
}

void SoundManager::PlayOneShotSounds(const eng::AudioClipRef& clip) {
    if (!require(resource, "resource")) return;
    auto* effects = resource->getComponent<eng::AudioSource>();
    if (!effects) return reportMissing("resource.AudioSource");
    effects->stop();
    effects->clip = clip;
    effects->play();
}

void SoundManager::reflect(eng::TypeRegistry& types) {
    types.add<SoundManager>("SoundManager")
        .order(kExecutionOrder)
        .field("resource", &SoundManager::resource)
        .field("menuSound", &SoundManager::menuSound)
        .field("BgSound", &SoundManager::BgSound)
        .field("LevelComplete", &SoundManager::LevelComplete)
        .field("click", &SoundManager::click)
        .op("PlayAudio", &SoundManager::PlayAudio)
        .op("PlayAudioOnce", &SoundManager::PlayAudioOnce)
        .op("PlayOneShotSounds", &SoundManager::PlayOneShotSounds);
}
