// Scene files of any bytes, loaded into a game engine with every game component and the
// project's templates: a scene that does not fit is a ContentError and the engine runs on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/register_components.hpp"
#include "engine/engine.hpp"

namespace fs = std::filesystem;

namespace {

struct World {
    fs::path content = fs::temp_directory_path() / ("skyshift-fuzz-scene-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine;

    World() {
        fs::remove_all(content);
        fs::create_directories(content / "scenes");
        fs::copy(fs::path(SKYSHIFT_DEFAULT_CONTENT) / "templates", content / "templates", fs::copy_options::recursive);
        std::ofstream(content / "build.json") << R"({"scenes": [{"name": "Fuzz", "file": "scenes/Fuzz.json"}]})";
        eng::EngineConfig config;
        config.contentDir = content;
        config.logToStderr = false;
        engine = std::make_unique<eng::Engine>(config);
        skyshift::setUpGame(*engine);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::ofstream(world.content / "scenes/Fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        world.engine->loadScene("Fuzz");
        for (int frame = 0; frame < 3; ++frame) world.engine->step(1.0 / 60.0);
    } catch (const eng::ContentError&) {
    }
    world.engine->log().clear();
    return 0;
}
