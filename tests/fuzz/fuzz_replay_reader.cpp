// Replay files from any bytes: refused with RecordingError or read; a file that is read is
// written back to the same text it reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/run/run_recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const eng::RunRecording read = eng::parseRecording(text, "fuzz.skyreplay");
        const std::string written = eng::formatRecording(read);
        if (eng::formatRecording(eng::parseRecording(written, "again.skyreplay")) != written) std::abort();
    } catch (const eng::RecordingError&) {
    }
    return 0;
}
