/*
 * Writes interleaved 16-bit stereo frames to a WAV file through libsndfile, on one handle held
 * open from construction to destruction.
 */
#include "wav_recorder.hpp"

#include <stdexcept>

namespace eng {

WavRecorder::WavRecorder(const std::filesystem::path& file, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!file_) throw std::runtime_error("cannot record the sound to " + file.string() + ": " + sf_strerror(nullptr));
    sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
}

WavRecorder::~WavRecorder() { sf_close(file_); }

// The count is in frames, so the buffer must hold twice as many shorts.
void WavRecorder::write(const short* interleaved, long long frames) { sf_writef_short(file_, interleaved, frames); }

} // namespace eng
