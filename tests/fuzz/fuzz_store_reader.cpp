// A preferences file of any bytes: the store reads what it can, moves a damaged file aside
// and starts empty; it never crashes and never loses the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/base/log.hpp"
#include "engine/platform/preference_store.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = fs::temp_directory_path() / ("skyshift-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::Log log(eng::Log::Options{.toStderr = false, .file = {}});
    {
        eng::PreferenceStore store(file, log);
        for (const auto& entry : store.entries()) {
            (void)store.getInt(entry.key, 0);
            (void)store.getFloat(entry.key, 0.f);
            (void)store.getString(entry.key, "");
        }
        store.setInt("COINSEARNED", 10);
    }
    return 0;
}
