/*
 * Runs the game's engine without a window on scratch folders that vanish with the test. Scene JSON
 * goes to disk and into a build list held in memory, the engine loads it by name, and the test
 * then steps frames by hand. The build list and both folders outlive any one engine, so a rebuilt
 * engine finds the same scenes.
 */
#include "common/headless_world.hpp"

#include <fstream>
#include <random>

#include "core/PrefsManager.hpp"
#include "app/register_components.hpp"

namespace test {

nlohmann::json colliderBox(const std::string& name, eng::Vec3 position, eng::Vec3 size) {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"components", nlohmann::json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}})}};
}

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("skyshift-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(std::string_view relative, std::string_view text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

eng::EngineConfig quietConfig(const std::filesystem::path& contentDir) {
    eng::EngineConfig config;
    config.contentDir = contentDir;
    config.logToStderr = false;
    config.randomSeed = 0x5eed; // tests repeat
    return config;
}

HeadlessWorld::HeadlessWorld() : HeadlessWorld(Options{}) {}

HeadlessWorld::HeadlessWorld(Options options) : options_(options) {
    if (options_.copyGameContent) {
        std::filesystem::copy(SKYSHIFT_CONTENT_DIR, content_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Take over the game's own build list, so that rebuildEngine writes it back intact and
        // addScene appends to it.
        std::ifstream in(content_.path() / "build.json");
        build_ = nlohmann::json::parse(in);
    }
    rebuildEngine();
}

// The game must be left while the engine still exists; the members are destroyed only after this
// body.
HeadlessWorld::~HeadlessWorld() { skyshift::leaveGame(); }

void HeadlessWorld::rebuildEngine() {
    if (engine_) skyshift::leaveGame();
    // The old engine goes before its successor is built, so two never share the folders.
    engine_.reset();
    content_.write("build.json", build_.dump(2));
    eng::EngineConfig config = quietConfig(content_.path());
    // The data folder belongs to this object, so a persistent store carries over to the next
    // engine.
    if (options_.persistentStore) config.dataDir = data_.path();
    engine_ = std::make_unique<eng::Engine>(config);
    skyshift::setUpGame(*engine_);
}

void HeadlessWorld::addScene(const std::string& name, const nlohmann::json& objects) {
    const std::string file = "scenes/" + name + ".json";
    writeContent(file, nlohmann::json{{"name", name}, {"objects", objects}}.dump(2));
    // Adding a known name again rewrites its file but must not list the scene twice.
    bool known = false;
    for (const auto& s : build_["scenes"])
        if (s["name"] == name) known = true;
    if (!known) {
        build_["scenes"].push_back({{"name", name}, {"file", file}});
        content_.write("build.json", build_.dump(2));
        engine_->content().readBuildList();
    }
}

void HeadlessWorld::loadScene(const std::string& name, const nlohmann::json& objects) {
    addScene(name, objects);
    engine_->loadScene(name);
}

void HeadlessWorld::loadGameScene(const std::string& name) { engine_->loadScene(name); }

void HeadlessWorld::frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) engine_->step(seconds);
}

// Part frames round up: 0.05 s at 0.02 s is 2.5, so 3 frames run. The 1e-9 keeps a rounding error
// just above a whole number from adding a frame.
void HeadlessWorld::seconds(double total, double frame) {
    frames(static_cast<int>(std::ceil(total / frame - 1e-9)), frame);
}

eng::GameObject& HeadlessWorld::object(std::string_view path) {
    eng::GameObject* o = engine_->find(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

} // namespace test
