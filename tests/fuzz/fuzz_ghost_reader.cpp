// Ghost files from any bytes: refused with GhostError or read; a track that is read is written
// back to the same bytes, and the ghost can be placed anywhere on its clock.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>

#include "play/GhostTrack.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const GhostTrack read = parseGhost(bytes, "fuzz.skyghost");
        if (formatGhost(read) != bytes) std::abort();
        for (float seconds : {-1.f, 0.f, read.samples.back().seconds * 0.5f, read.samples.back().seconds + 1.f})
            if (!std::isfinite(read.at(seconds).position.x)) std::abort();
    } catch (const GhostError&) {
    }
    return 0;
}
