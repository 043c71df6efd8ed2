/*
 * Reads a sound file into one sample vector per channel and measures spans of it; it also writes
 * sine tones. The measures turn their times into sample indices through at(), which clamps them,
 * so a span past the end is shortened and an empty one gives 0. Samples are floats, but sums run
 * in double to keep long spans accurate.
 */
#include "common/recorded_mix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <sndfile.h>

namespace test {

namespace {

// The span is half open: `to` itself is not read, so it may equal the vector's size.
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
    // The count of frames really read bounds the loop below, so a file shorter than its header
    // says adds no false silence.
    const sf_count_t read = sf_readf_float(handle, frames.data(), info.frames);
    sf_close(handle);
    rate_ = info.samplerate;
    const std::size_t channels = static_cast<std::size_t>(info.channels);
    for (sf_count_t i = 0; i < read; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * channels;
        left_.push_back(frames[at]);
        // Frames are interleaved. A mono file gives the same sample to both sides; channels after
        // the second are ignored.
        right_.push_back(frames[at + (channels > 1 ? 1 : 0)]);
    }
}

std::size_t RecordedMix::at(double seconds) const {
    // Negative times become 0 and late ones the sample count. At a rate of 44100, 0.5 s is index
    // 22050.
    return std::min(left_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate_));
}

double RecordedMix::rmsLeft(double from, double to) const { return rmsOf(left_, at(from), at(to)); }
double RecordedMix::rmsRight(double from, double to) const { return rmsOf(right_, at(from), at(to)); }

double RecordedMix::rms(double from, double to) const {
    const double l = rmsLeft(from, to), r = rmsRight(from, to);
    // The mean of the two powers, not of the two levels: 0.3 and 0.4 give sqrt(0.5 * 0.25), about
    // 0.354.
    return std::sqrt(0.5 * (l * l + r * r));
}

double RecordedMix::crossingsPerSecond(double from, double to, double averagedOver) const {
    const std::size_t a = at(from), b = at(to);
    // At a rate of 44100, 0.001 s gives 44 samples. The default 0 gives a window of 1, which
    // averages nothing.
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(averagedOver * rate_));
    if (b <= a + window) return 0.0;
    // The mono mix averaged over the last `window` samples: a moving sum.
    double sum = 0.0;
    // The sum is never divided by the window or the channel count, since only its sign is used.
    for (std::size_t i = a; i < a + window; ++i) sum += static_cast<double>(left_[i]) + right_[i];
    int crossings = 0;
    bool wasBelow = sum < 0.0;
    for (std::size_t i = a + window; i < b; ++i) {
        // Takes in sample i and drops the one that leaves the window, so the cost does not grow
        // with the window.
        sum += static_cast<double>(left_[i]) + right_[i] - left_[i - window] - right_[i - window];
        const bool below = sum < 0.0;
        if (below != wasBelow) ++crossings;
        wasBelow = below;
    }
    // Only the steps after the first full window are counted as time. A 440 Hz sine crosses twice
    // per period and gives about 880.
    return crossings / (static_cast<double>(b - a - window) / rate_);
}

double RecordedMix::peak(double from, double to) const {
    double top = 0.0;
    for (std::size_t i = at(from); i < at(to); ++i)
        top = std::max({top, std::abs(static_cast<double>(left_[i])), std::abs(static_cast<double>(right_[i]))});
    return top;
}

double RecordedMix::offset(double from, double to) const {
    const std::size_t a = at(from), b = at(to);
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += 0.5 * (static_cast<double>(left_[i]) + right_[i]);
    return sum / static_cast<double>(b - a);
}

double RecordedMix::largestStep(double from, double to) const {
    double step = 0.0;
    // Starts one sample late so that i - 1 stays inside the span.
    for (std::size_t i = at(from) + 1; i < at(to); ++i)
        step = std::max({step, std::abs(static_cast<double>(left_[i]) - left_[i - 1]),
                         std::abs(static_cast<double>(right_[i]) - right_[i - 1])});
    return step;
}

double RecordedMix::rmsOfDifference(const RecordedMix& other, double from, double to) const {
    // Samples are compared index by index, so both mixes need the same rate. The end stops at the
    // shorter mix.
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
    // The comparison is exact, so ".OGG" would be written as WAV.
    info.format = file.extension() == ".ogg" ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    // The phase starts at 0, so the tone begins without a step.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    sf_writef_float(handle, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(handle);
}

} // namespace test
