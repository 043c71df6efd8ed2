#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace test {

inline constexpr double kPhysicsFrame = 0.02; // seconds: one frame of this length runs exactly one physics step

// A scene object with a box collider, as scene-file JSON.
nlohmann::json colliderBox(const std::string& name, eng::Vec3 position, eng::Vec3 size);

// A scratch folder removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

// An engine configuration on `contentDir` with no data folder (store in memory, no log
// file) and nothing written to stderr.
eng::EngineConfig quietConfig(const std::filesystem::path& contentDir);

// A headless engine on a scratch content folder, with every game component registered.
// Scenes are written as JSON text and loaded by name; frames step at 60 per second.
class HeadlessWorld {
public:
    struct Options {
        bool persistentStore = false; // a store file in the data folder instead of memory
        bool copyGameContent = false; // start from the project's content folder
    };
    HeadlessWorld();
    explicit HeadlessWorld(Options options);
    ~HeadlessWorld();

    eng::Engine& engine() { return *engine_; }
    eng::Log& log() { return engine_->log(); }
    const std::filesystem::path& contentDir() const { return content_.path(); }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    void writeContent(std::string_view relative, std::string_view text) const { content_.write(relative, text); }
    // Adds the scene to the build list (after any given before) and loads it at the next frame.
    void addScene(const std::string& name, const nlohmann::json& objects);
    void loadScene(const std::string& name, const nlohmann::json& objects);
    // Loads a scene of the project's content folder (needs copyGameContent).
    void loadGameScene(const std::string& name);

    void frames(int count, double seconds = 1.0 / 60.0);
    void seconds(double seconds, double frame = 1.0 / 60.0);

    eng::GameObject& object(std::string_view path); // fails the test when missing
    template <class T> T& component(std::string_view path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }

    // A new engine on the same folders, as a new launch of the game.
    void rebuildEngine();

private:
    Options options_;
    TempDir content_;
    TempDir data_;
    nlohmann::json build_ = {{"scenes", nlohmann::json::array()}};
    std::unique_ptr<eng::Engine> engine_;
};

} // namespace test
