#pragma once

#include <memory>
#include <string>

#include <AL/alc.h>
#include <AL/alext.h>

namespace eng {

// An OpenAL device with its context, made current while it lives.
class AlContext {
public:
    ~AlContext();
    AlContext(const AlContext&) = delete;
    AlContext& operator=(const AlContext&) = delete;

    // The default device of the configured back end; null with `error` set when none opens.
    static std::unique_ptr<AlContext> openDefault(std::string& error);
    // A device that plays nowhere: renderStereo hands out its mix (16-bit stereo at `rate`).
    static std::unique_ptr<AlContext> openLoopback(int rate, std::string& error);

    // Loopback devices only: the next `frames` sample frames of the mix, interleaved.
    void renderStereo(short* samples, int frames);
    std::string deviceName() const;

private:
    AlContext(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render = nullptr)
        : device_(device), context_(context), render_(render) {}
    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_;
};

} // namespace eng
