#pragma once

#include <filesystem>
#include <vector>

namespace test {

inline constexpr double kQuiet = 1e-4; // RMS of silence (the renderer's dither is below it)
inline constexpr double kHeard = 0.01; // RMS of a sound one clearly hears

// A WAV file the game wrote with --audio-out (or any 1- or 2-channel sound file), read with
// libsndfile. Times are seconds from the start of the file.
class RecordedMix {
public:
    explicit RecordedMix(const std::filesystem::path& file); // throws std::runtime_error
    int rate() const { return rate_; }
    double seconds() const { return static_cast<double>(left_.size()) / rate_; }

    double rms(double from, double to) const; // both channels
    double rmsLeft(double from, double to) const;
    double rmsRight(double from, double to) const;
    // Sign changes of the mono mix per second: rises with the pitch of what is heard. Averaged
    // over `averagedOver` seconds first, the hiss above the pitch is left out.
    double crossingsPerSecond(double from, double to, double averagedOver = 0.0) const;
    double peak(double from, double to) const;   // the largest sample of either channel
    double offset(double from, double to) const; // the mean of the mono mix: 0 when it has no DC
    // The largest change from one sample to the next of either channel: a cut or a step in
    // the mix shows here as a click.
    double largestStep(double from, double to) const;
    // The root mean square of this mix less `other` over the time span: what one has and the
    // other lacks, when both come from the same run of frames.
    double rmsOfDifference(const RecordedMix& other, double from, double to) const;

private:
    std::size_t at(double seconds) const;
    std::vector<float> left_, right_;
    int rate_ = 1;
};

// Writes a mono sine tone for test content: 16-bit WAV, or Ogg Vorbis when the file name ends
// in ".ogg".
void writeTone(const std::filesystem::path& file, double hertz, double seconds, double amplitude, int rate = 44100);

} // namespace test
