#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "common/headless_world.hpp"
#include "common/run_binary.hpp"

namespace test {

// How far apart two colours are: the sum of the channels' differences.
inline bool golden(glm::ivec3 c) { return c.r > 180 && c.g > 130 && c.b < 110; } // the gold of stars, coins, first place
inline int difference(glm::ivec3 a, glm::ivec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); }

// A PNG read back for checking pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    glm::ivec3 at(int x, int y) const;
    static std::optional<Picture> read(const std::filesystem::path& file);
};

// Why windowed runs cannot be made here (no Xvfb), or empty.
std::string windowUnavailable();

// A seed whose load of the gameplay scene picks look 0 (clear day, meadow).
inline constexpr const char* kClearDaySeed = "5";

// The real executable with its window, under a private X server (Xvfb) at 1280x720, on an
// input script from tests/window/scripts; ends with a screenshot and a dump of the last frame.
class WindowedRun {
public:
    explicit WindowedRun(const std::string& scriptName);
    ProcessResult run(double seconds, const std::vector<std::string>& options);
    // Plays a replay file in the window ("--replay FILE"), with the same screenshot and dump.
    ProcessResult replay(const std::filesystem::path& file);
    // The next run plays another script on the same data folder, as a later launch.
    void nextScript(const std::string& scriptName);
    // The scene the run starts in (the gameplay scene unless set).
    void startIn(std::string scene) { scene_ = std::move(scene); }
    // An environment variable for the game (e.g. OpenAL Soft's ALSOFT_CONF).
    void environment(const std::string& name, const std::string& value) { environment_.emplace_back(name, value); }

    const Picture& picture() const { return picture_; }
    const nlohmann::json& final() const { return final_; }
    const std::filesystem::path& work() const { return work_.path(); }
    const std::filesystem::path& dataDir() const { return data_.path(); }

private:
    ProcessResult launch(std::vector<std::string> args);
    std::string script_;
    std::string scene_ = "For AI Testing";
    std::vector<std::pair<std::string, std::string>> environment_;
    TempDir data_;
    TempDir work_;
    Picture picture_;
    nlohmann::json final_;
};

// Where a world point shows on a 1280x720 screenshot, seen from the dump's active camera.
std::optional<glm::vec2> projectOnScreen(const nlohmann::json& dump, const std::string& cameraPath, glm::vec3 world);

} // namespace test
