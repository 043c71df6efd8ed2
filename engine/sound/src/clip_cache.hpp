#pragma once

#include <map>
#include <string>

#include <AL/al.h>

namespace eng {

class Content;
class Log;

// OpenAL buffers of the clips played so far, decoded once per clip file (WAV, Ogg Vorbis and
// what else libsndfile reads). A placed source needs one channel, so a stereo clip keeps a
// second, mixed-down buffer for that. Needs a current OpenAL context while it lives.
class ClipCache {
public:
    ClipCache(Content& content, Log& log) : content_(content), log_(log) {}
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    // 0 when the file cannot be played (said once in the log).
    ALuint buffer(const std::string& clipPath, bool mono);

private:
    struct Entry {
        ALuint asIs = 0;
        ALuint mono = 0;
        bool failed = false;
    };
    Entry& load(const std::string& clipPath);

    Content& content_;
    Log& log_;
    std::map<std::string, Entry> entries_;
};

} // namespace eng
