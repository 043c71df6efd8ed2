#include "common/recorded_mix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <sndfile.h>

namespace test {

namespace {

double rmsOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

} // namespace

RecordedMix::RecordedMix(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) throw std::runtime_error("cannot read " + file.string() + ": " + sf_strerror(nullptr));
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(handle, frames.data(), info.frames);
    sf_close(handle);
    rate_ = info.samplerate;
    const std::size_t channels = static_cast<std::size_t>(info.channels);
    for (sf_count_t i = 0; i < read; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * channels;
        left_.push_back(frames[at]);
        right_.push_back(frames[at + (channels > 1 ? 1 : 0)]);
    }
}

std::size_t RecordedMix::at(double seconds) const {
    return std::min(left_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate_));
}

double RecordedMix::rmsLeft(double from, double to) const { return rmsOf(left_, at(from), at(to)); }
double RecordedMix::rmsRight(double from, double to) const { return rmsOf(right_, at(from), at(to)); }

double RecordedMix::rms(double from, double to) const {
    const double l = rmsLeft(from, to), r = rmsRight(from, to);
    return std::sqrt(0.5 * (l * l + r * r));
}

double RecordedMix::crossingsPerSecond(double from, double to) const {
    const std::size_t a = at(from), b = at(to);
    if (b <= a + 1) return 0.0;
    int crossings = 0;
    float last = left_[a] + right_[a];
    for (std::size_t i = a + 1; i < b; ++i) {
        const float now = left_[i] + right_[i];
        if ((now < 0.f) != (last < 0.f)) ++crossings;
        last = now;
    }
    return crossings / (static_cast<double>(b - a) / rate_);
}

double RecordedMix::rmsOfDifference(const RecordedMix& other, double from, double to) const {
    const std::size_t a = at(from), b = std::min(at(to), other.at(to));
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        const double l = left_[i] - other.left_[i], r = right_[i] - other.right_[i];
        sum += 0.5 * (l * l + r * r);
    }
    return std::sqrt(sum / static_cast<double>(b - a));
}

void writeTone(const std::filesystem::path& file, double hertz, double seconds, double amplitude, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = file.extension() == ".ogg" ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    sf_writef_float(handle, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(handle);
}

} // namespace test
