#pragma once

#include <filesystem>
#include <memory>

namespace eng {

class Engine;

// Plays the engine's audio sources, heard from the active camera at the engine's listener
// volume. Call afterFrame once per frame, after the engine stepped. One output at a time:
// OpenAL has one current context per process.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `realSeconds`: how long the frame lasted in real (unscaled) time.
    virtual void afterFrame(double realSeconds) = 0;

    // The system's sound device, played in real time (OpenAL Soft's back end as configured:
    // ALSOFT_DRIVERS or its config file). Null, after one log line, when there is none.
    static std::unique_ptr<AudioOutput> openDevice(Engine& engine);
    // A recording: each frame's share of the mix is rendered at once and written to `wavFile`
    // (16-bit stereo WAV), so the file follows the frames, not the clock. Throws
    // std::runtime_error when the file or the renderer cannot be opened.
    static std::unique_ptr<AudioOutput> openRecording(Engine& engine, const std::filesystem::path& wavFile);
};

} // namespace eng
