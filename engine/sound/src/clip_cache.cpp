/*
 * Decodes sound files with libsndfile and uploads them as 16-bit OpenAL buffers, kept by clip path
 * until the cache goes. The first request for a path decodes it; later ones reuse the entry, even
 * a failed one. A stereo clip also gets a mono mix, while a mono clip uses one buffer for both
 * roles.
 */
#include "clip_cache.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <sndfile.h>

#include "engine/scene/content.hpp"
#include "engine/base/log.hpp"

namespace eng {

namespace {

constexpr sf_count_t kLongestClipFrames = 44100LL * 60 * 10; // ten minutes at CD rate

struct Decoded {
    std::vector<float> samples; // interleaved
    int channels = 0;
    int rate = 0;
};

// Empty `error` on success.
Decoded decode(const std::string& file, std::string& error) {
    Decoded out;
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        error = sf_strerror(nullptr);
        return out;
    }
    // Checked before the samples are allocated, so a huge length in the header reserves no memory.
    if (info.channels < 1 || info.channels > 2) error = std::to_string(info.channels) + " channels (1 or 2 play)";
    else if (info.samplerate <= 0 || info.frames <= 0) error = "no samples";
    else if (info.frames > kLongestClipFrames) error = "longer than ten minutes";
    if (error.empty()) {
        out.channels = info.channels;
        out.rate = info.samplerate;
        out.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_float(handle, out.samples.data(), info.frames);
        // A damaged file can hold fewer frames than its header says, so the list is cut to what
        // was read.
        out.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
        if (out.samples.empty()) error = "no samples";
    }
    sf_close(handle);
    return out;
}

std::vector<ALshort> toShorts(const std::vector<float>& samples) {
    std::vector<ALshort> out(samples.size());
    // Float samples can exceed full scale: 1.5 is clamped to 1 and becomes 32767, where unclamped
    // it would not fit a short.
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](float s) { return static_cast<ALshort>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    return out;
}

ALuint makeBuffer(const std::vector<float>& samples, int channels, int rate) {
    const std::vector<ALshort> shorts = toShorts(samples);
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, shorts.data(),
                 static_cast<ALsizei>(shorts.size() * sizeof(ALshort)), rate);
    return id;
}

std::vector<float> mixedDown(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    // The average of both channels, so 0.8 and 0.4 give 0.6 and the mix never gets louder than the
    // louder side.
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

} // namespace

ClipCache::~ClipCache() {
    for (auto& [path, entry] : entries_) {
        // A mono clip has the same buffer in both fields, which must be deleted only once.
        if (entry.mono && entry.mono != entry.asIs) alDeleteBuffers(1, &entry.mono);
        if (entry.asIs) alDeleteBuffers(1, &entry.asIs);
    }
}

ClipCache::Entry& ClipCache::load(const std::string& clipPath) {
    auto [it, fresh] = entries_.try_emplace(clipPath);
    Entry& entry = it->second;
    // Also returns entries that failed, so a bad file is neither decoded nor logged again.
    if (!fresh) return entry;
    std::string error;
    Decoded decoded;
    try {
        decoded = decode(content_.resolve(clipPath).string(), error);
    } catch (const std::exception& e) {
        // A path that cannot be resolved ends up as the same warning as a file that cannot be
        // decoded.
        error = e.what();
    }
    if (!error.empty()) {
        log_.warning("sound: cannot play " + clipPath + ": " + error);
        entry.failed = true;
        return entry;
    }
    entry.asIs = makeBuffer(decoded.samples, decoded.channels, decoded.rate);
    entry.mono = decoded.channels == 1 ? entry.asIs : makeBuffer(mixedDown(decoded.samples), 1, decoded.rate);
    return entry;
}

ALuint ClipCache::buffer(const std::string& clipPath, bool mono) {
    const Entry& entry = load(clipPath);
    if (entry.failed) return 0;
    return mono ? entry.mono : entry.asIs;
}

} // namespace eng
