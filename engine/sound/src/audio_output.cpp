#include "engine/sound/audio_output.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "al_context.hpp"
#include "engine/engine.hpp"
#include "voice_mixer.hpp"
#include "wav_recorder.hpp"

namespace eng {

namespace {

constexpr int kRecordingRate = 44100; // sample frames per second

// Real-time playback: OpenAL's mixer thread plays what the frame left in the sources.
class DeviceOutput : public AudioOutput {
public:
    DeviceOutput(Engine& engine, std::unique_ptr<AlContext> context)
        : context_(std::move(context)), mixer_(engine) {}
    void afterFrame(double realSeconds) override { mixer_.sync(realSeconds); }

private:
    std::unique_ptr<AlContext> context_; // outlives the mixer's sources and buffers
    VoiceMixer mixer_;
};

// Each frame renders its own length of the mix, so the recording keeps the frames' time
// however fast or slow they ran.
class RecordingOutput : public AudioOutput {
public:
    RecordingOutput(Engine& engine, std::unique_ptr<AlContext> context, const std::filesystem::path& file)
        : context_(std::move(context)), mixer_(engine), recorder_(file, kRecordingRate) {}

    void afterFrame(double realSeconds) override {
        mixer_.sync(realSeconds);
        owed_ += std::max(realSeconds, 0.0) * kRecordingRate;
        const auto frames = static_cast<long long>(std::floor(owed_));
        if (frames <= 0) return;
        owed_ -= static_cast<double>(frames);
        samples_.resize(static_cast<std::size_t>(frames) * 2);
        context_->renderStereo(samples_.data(), static_cast<int>(frames));
        recorder_.write(samples_.data(), frames);
    }

private:
    std::unique_ptr<AlContext> context_;
    VoiceMixer mixer_;
    WavRecorder recorder_;
    double owed_ = 0.0; // sample frames due but not rendered yet
    std::vector<short> samples_;
};

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::openDevice(Engine& engine) {
    std::string error;
    auto context = AlContext::openDefault(error);
    if (!context) {
        engine.log().warning("sound: " + error + ", the game plays silently");
        return nullptr;
    }
    engine.log().info("sound: playing on " + context->deviceName());
    return std::make_unique<DeviceOutput>(engine, std::move(context));
}

std::unique_ptr<AudioOutput> AudioOutput::openRecording(Engine& engine, const std::filesystem::path& wavFile) {
    std::string error;
    auto context = AlContext::openLoopback(kRecordingRate, error);
    if (!context) throw std::runtime_error("cannot record the sound to " + wavFile.string() + ": " + error);
    auto output = std::make_unique<RecordingOutput>(engine, std::move(context), wavFile);
    engine.log().info("sound: recording the mix to " + wavFile.string());
    return output;
}

} // namespace eng
