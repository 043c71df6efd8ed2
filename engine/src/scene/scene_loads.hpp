#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class AsyncOperation;
class Engine;
class SceneLoad;
class SceneTree;

// Which scene is loaded and the loads asked for: a load switches at the next frame boundary,
// a background load once its file is read and its activation allowed. A switch builds the new
// scene before anything of the current one is touched, so a scene that cannot be built leaves
// the current one standing.
class SceneLoads {
public:
    SceneLoads(Engine& engine, SceneTree& tree) : engine_(engine), tree_(tree) {}
    ~SceneLoads(); // waits for the background reads, which use the content folder
    SceneLoads(const SceneLoads&) = delete;
    SceneLoads& operator=(const SceneLoads&) = delete;

    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<AsyncOperation> loadAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadAsync(int buildIndex);
    // At the frame boundary: the switch asked for during the last frame, or a background load
    // allowed to activate (one switch per frame). Throws ContentError when the scene cannot
    // be built.
    void switchIfDue();

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }
    int loaded() const { return loaded_; }

private:
    int resolve(std::string_view name) const;
    void pollBackgroundLoads();
    void switchTo(int buildIndex, const nlohmann::json& scene);

    Engine& engine_;
    SceneTree& tree_;
    int pending_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> background_;
    std::string activeName_;
    int activeIndex_ = -1;
    int loaded_ = 0;
};

} // namespace eng
