#include "voice_mixer.hpp"

#include <algorithm>

#include "engine/looks/camera.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

namespace {

constexpr std::size_t kMostOneShots = 32; // sounding at once; later ones are dropped
constexpr float kLowestPitch = 0.01f, kHighestPitch = 8.f;
// The whole mix sits this far below full scale, so a start where the engines, the music and
// the interface sound at once stays clear of the limiter's ceiling.
constexpr float kHeadroom = 0.8f;
// How long a stop, a scene change or a suspension takes to fade the sound out: OpenAL ramps a
// gain change over its next mix, so a frame or so of silence at gain 0 is enough.
constexpr double kFadeSeconds = 0.01;

ALuint newSource() {
    ALuint al = 0;
    alGenSources(1, &al);
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(al, AL_ROLLOFF_FACTOR, 1.f);
    return al;
}

bool ended(ALuint al) {
    ALint state = AL_STOPPED;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

} // namespace

VoiceMixer::VoiceMixer(Engine& engine)
    : engine_(engine), world_(AudioWorld::of(engine)), clips_(engine.content(), engine.log()) {
    world_.listening = true;
    world_.oneShots.clear();
}

VoiceMixer::~VoiceMixer() {
    world_.listening = false;
    world_.oneShots.clear();
    for (auto& [source, voice] : voices_)
        if (voice.al) alDeleteSources(1, &voice.al);
    for (ALuint al : oneShots_) alDeleteSources(1, &al);
    for (const Fading& fading : fading_) alDeleteSources(1, &fading.al);
}

VoiceMixer::Ear VoiceMixer::ear() const {
    const Camera* camera = RenderWorld::of(engine_).activeCamera();
    if (!camera) return {};
    return {camera->transform().position(), camera->transform().rotation()};
}

// OpenAL's listener looks down -z with +y up; ours looks along kForward. A blend between 0
// and 1 moves the source from the listener towards its place, so it is partly placed.
Vec3 VoiceMixer::heardAt(const Vec3& position, float spatialBlend, const Ear& ear) {
    const Vec3 local = glm::inverse(ear.rotation) * (position - ear.position);
    const Vec3 al{glm::dot(local, kRight), glm::dot(local, kUp), -glm::dot(local, kForward)};
    return std::clamp(spatialBlend, 0.f, 1.f) * al;
}

VoiceMixer::Heard VoiceMixer::heard(const AudioSource& source, const Ear& ear) {
    Heard h;
    h.gain = source.mute ? 0.f : std::clamp(source.volume, 0.f, 1.f);
    h.pitch = std::clamp(source.pitch, kLowestPitch, kHighestPitch);
    h.referenceDistance = std::max(source.minDistance, 0.01f);
    h.maxDistance = std::max(source.maxDistance, h.referenceDistance);
    h.position = source.spatialBlend > 0.f ? heardAt(source.transform().position(), source.spatialBlend, ear) : Vec3{0.f};
    h.loop = source.loop;
    return h;
}

void VoiceMixer::tell(ALuint al, const Heard& now, Heard& told) {
    if (now.gain != told.gain) alSourcef(al, AL_GAIN, now.gain);
    if (now.pitch != told.pitch) alSourcef(al, AL_PITCH, now.pitch);
    if (now.referenceDistance != told.referenceDistance) alSourcef(al, AL_REFERENCE_DISTANCE, now.referenceDistance);
    if (now.maxDistance != told.maxDistance) alSourcef(al, AL_MAX_DISTANCE, now.maxDistance);
    if (now.position != told.position) alSource3f(al, AL_POSITION, now.position.x, now.position.y, now.position.z);
    if (now.loop != told.loop) alSourcei(al, AL_LOOPING, now.loop ? AL_TRUE : AL_FALSE);
    told = now;
}

void VoiceMixer::start(Voice& voice, const AudioSource& source, bool mono, const Ear& listener) {
    voice.starts = source.starts();
    voice.clip = source.clip.get();
    voice.mono = mono;
    voice.over = false;
    voice.paused = false;
    const ALuint buffer = clips_.buffer(source.clip->path, mono);
    if (!buffer) {
        release(voice);
        voice.over = true; // said in the log; stays quiet until the clip changes
        return;
    }
    // What the source played before fades out on its own OpenAL source while the new clip starts.
    if (voice.al) fadeOut(voice.al);
    voice.al = newSource();
    alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(buffer));
    voice.heard = {};
    tell(voice.al, heard(source, listener), voice.heard);
    alSourcePlay(voice.al);
}

void VoiceMixer::release(Voice& voice) {
    if (!voice.al) return;
    fadeOut(voice.al);
    voice.al = 0;
}

void VoiceMixer::fadeOut(ALuint al) {
    alSourcef(al, AL_GAIN, 0.f);
    fading_.push_back({al, kFadeSeconds});
}

void VoiceMixer::deleteFaded(double seconds) {
    std::erase_if(fading_, [seconds](Fading& fading) {
        if ((fading.left -= seconds) > 0.0) return false;
        alSourceStop(fading.al);
        alDeleteSources(1, &fading.al);
        return true;
    });
}

void VoiceMixer::sync(double seconds) {
    // A suspended app (a full-screen ad over it) is not heard; its sounds go on where they
    // stood when it comes back.
    if (engine_.suspended()) return hold(true, seconds);
    if (held_) hold(false, seconds);
    deleteFaded(seconds);
    ++frame_;
    const float gain = std::clamp(engine_.listenerVolume(), 0.f, 1.f);
    if (gain != listenerGain_) alListenerf(AL_GAIN, (listenerGain_ = gain) * kHeadroom);
    const Ear listener = ear();

    for (AudioSource* source : world_.started.items()) {
        if (!source->clip || !source->playing || !source->isActiveAndEnabled()) continue;
        Voice& voice = voices_[source];
        if (voice.source.get() != source) { // a new source, or a new one where a gone one was
            release(voice);
            voice = Voice{};
            voice.source = source;
        }
        voice.seenInFrame = frame_;
        const bool mono = source->spatialBlend > 0.f;
        if (voice.starts != source->starts() || voice.clip != source->clip.get() || voice.mono != mono ||
            (!voice.al && !voice.over))
            start(voice, *source, mono, listener);
        if (!voice.al || voice.over) continue;
        if (source->paused != voice.paused) {
            voice.paused = source->paused;
            voice.paused ? alSourcePause(voice.al) : alSourcePlay(voice.al);
        }
        tell(voice.al, heard(*source, listener), voice.heard);
        if (!source->loop && !voice.paused && ended(voice.al)) voice.over = true;
    }
    // Stopped, switched off or gone since the last frame.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seenInFrame == frame_) {
            ++it;
            continue;
        }
        release(it->second);
        it = voices_.erase(it);
    }
    dropEndedOneShots();
    startOneShots(listener);
}

void VoiceMixer::hold(bool on, double seconds) {
    if (on && !held_) { // the mix fades out before its sources pause
        held_ = true;
        holdingIn_ = kFadeSeconds;
        alListenerf(AL_GAIN, 0.f);
        return;
    }
    if (on && (paused_ || (holdingIn_ -= seconds) > 0.0)) return;
    if (on || paused_) {
        auto apply = [on](ALuint al) {
            ALint state = AL_STOPPED;
            alGetSourcei(al, AL_SOURCE_STATE, &state);
            if (on && state == AL_PLAYING) alSourcePause(al);
            else if (!on && state == AL_PAUSED) alSourcePlay(al);
        };
        for (auto& [source, voice] : voices_)
            if (voice.al && !voice.paused) apply(voice.al);
        for (ALuint al : oneShots_) apply(al);
        paused_ = on;
    }
    if (on) return;
    held_ = false;
    listenerGain_ = -1.f; // the listener's gain comes back up this frame
}

void VoiceMixer::startOneShots(const Ear& listener) {
    for (const OneShot& shot : world_.oneShots) {
        if (oneShots_.size() >= kMostOneShots) break;
        const bool mono = shot.spatialBlend > 0.f;
        const ALuint buffer = clips_.buffer(shot.clip->path, mono);
        if (!buffer) continue;
        const ALuint al = newSource();
        alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(al, AL_GAIN, std::clamp(shot.volume, 0.f, 1.f));
        alSourcef(al, AL_PITCH, std::clamp(shot.pitch, kLowestPitch, kHighestPitch));
        alSourcef(al, AL_REFERENCE_DISTANCE, std::max(shot.minDistance, 0.01f));
        alSourcef(al, AL_MAX_DISTANCE, std::max(shot.maxDistance, shot.minDistance));
        const Vec3 at = mono ? heardAt(shot.position, shot.spatialBlend, listener) : Vec3{0.f};
        alSource3f(al, AL_POSITION, at.x, at.y, at.z);
        alSourcePlay(al);
        oneShots_.push_back(al);
    }
    world_.oneShots.clear();
}

void VoiceMixer::dropEndedOneShots() {
    std::erase_if(oneShots_, [](ALuint al) {
        if (!ended(al)) return false;
        alDeleteSources(1, &al);
        return true;
    });
}

} // namespace eng
