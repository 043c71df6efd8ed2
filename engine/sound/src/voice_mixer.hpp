#pragma once

#include <unordered_map>
#include <vector>

#include <AL/al.h>

#include "clip_cache.hpp"
#include "engine/audio/audio.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Engine;

// Keeps one OpenAL source per started audio source, and one per one-shot while it sounds, in
// step with the engine's state. All sources are placed relative to the listener, which sits
// on the active camera; OpenAL hears only what changed since the last frame.
class VoiceMixer {
public:
    explicit VoiceMixer(Engine& engine);
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // Brings OpenAL in step with the engine; `seconds` is the time since the last call, in
    // which fading sources have sounded.
    void sync(double seconds);

private:
    struct Ear {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    // How a source is heard: what OpenAL is told each frame.
    struct Heard {
        float gain = -1.f;
        float pitch = -1.f;
        float referenceDistance = -1.f;
        float maxDistance = -1.f;
        Vec3 position{0.f};
        bool loop = false;
        bool operator==(const Heard&) const = default;
    };
    struct Voice {
        ComponentRef<AudioSource> source;
        ALuint al = 0;
        unsigned starts = 0;
        const AudioClip* clip = nullptr;
        bool mono = false;
        bool paused = false;
        bool over = false; // a clip played once has ended
        Heard heard;
        unsigned seenInFrame = 0;
    };

    Ear ear() const;
    static Heard heard(const AudioSource& source, const Ear& ear);
    static Vec3 heardAt(const Vec3& position, float spatialBlend, const Ear& ear);
    static void tell(ALuint al, const Heard& now, Heard& told);
    void start(Voice& voice, const AudioSource& source, bool mono, const Ear& listener);
    void release(Voice& voice);
    // Silences a source over the next few milliseconds and then deletes it, so that a sound
    // that stops mid-wave ends without a click.
    void fadeOut(ALuint al);
    void deleteFaded(double seconds);
    void startOneShots(const Ear& ear);
    // Pauses every sounding source (on) or plays on those it paused (off).
    void hold(bool on, double seconds);
    void dropEndedOneShots();

    Engine& engine_;
    AudioWorld& world_;
    ClipCache clips_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::vector<ALuint> oneShots_;
    struct Fading {
        ALuint al = 0;
        double left = 0.0; // seconds until it is deleted
    };
    std::vector<Fading> fading_;
    float listenerGain_ = -1.f;
    unsigned frame_ = 0;
    bool held_ = false;       // the app is suspended: the mix is faded out, then every source paused
    double holdingIn_ = 0.0;  // seconds of fade left before the sources are paused
    bool paused_ = false;     // held, and the sources are paused
};

} // namespace eng
