#pragma once

#include <filesystem>

#include <sndfile.h>

namespace eng {

// A 16-bit stereo WAV file written as the mix is rendered. Its header is kept current after
// every write, so the file is whole even when the run ends abruptly.
class WavRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    WavRecorder(const std::filesystem::path& file, int rate);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    void write(const short* interleaved, long long frames);

private:
    SNDFILE* file_ = nullptr;
};

} // namespace eng
