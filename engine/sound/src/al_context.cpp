/*
 * Opens an OpenAL device and makes its context current, either on the system's sound hardware or
 * as a loopback device whose mix the caller pulls out. Both ways share the context setup and close
 * the device again when it fails. The destructor takes everything down in reverse order.
 */
#include "al_context.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <AL/al.h>

namespace eng {

namespace {

// On failure it destroys its own context but leaves the device open, which the caller must close.
ALCcontext* makeCurrentContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "cannot create an OpenAL context";
        if (context) alcDestroyContext(context);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return context;
}

// The sound libraries below OpenAL write their failures straight to stderr (ALSA prints a
// dozen lines when the machine has no card); the game says it once in its own log instead.
class QuietStderr {
public:
    // When the copy of stderr fails, nothing is redirected, as it could not be restored later.
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

} // namespace

AlContext::~AlContext() {
    // A context must not be current when it is destroyed, and a device closes only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::unique_ptr<AlContext> AlContext::openDefault(std::string& error) {
    // The lambda limits the silence to this one call; stderr is back before it returns.
    ALCdevice* device = [] {
        QuietStderr quiet;
        return alcOpenDevice(nullptr);
    }();
    if (!device) {
        error = "no sound device";
        return nullptr;
    }
    // Pairs of name and value, ended by 0. The limiter keeps a loud mix from clipping.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = makeCurrentContext(device, attributes, error);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AlContext>(new AlContext(device, context));
}

std::unique_ptr<AlContext> AlContext::openLoopback(int rate, std::string& error) {
    // Loopback is an extension, so its functions are looked up at run time instead of linked.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback rendering (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = makeCurrentContext(device, attributes, error);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    return std::unique_ptr<AlContext>(new AlContext(device, context, render));
}

void AlContext::renderStereo(short* samples, int frames) {
    // Without a render function, as on a default device, the samples are left untouched.
    if (render_) render_(device_, samples, frames);
}

std::string AlContext::deviceName() const {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

} // namespace eng
