#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Engine;

// One named level of the graphics quality table. The renderer reads the current level.
struct QualityLevel {
    std::string name;
    float renderScale = 1.f;      // fraction of the window's width and height drawn, 0..1
    int shadowMapSize = 2048;     // texels per side of the shadow map; 0: no shadows
    float shadowDistance = 80.f;  // metres from the camera that cast shadows
    float drawDistance = 1000.f;  // metres; the cameras' far planes are capped to it
    int msaaSamples = 4;          // multisampling per pixel; 0: none
    float anisotropy = 4.f;       // texture filtering; 1: plain trilinear
    float particleDensity = 1.f;  // fraction of the particles emitted
    int waterDetail = 1;          // 0: one scrolling ripple layer; 1: two crossing layers and the sun's glitter
};

// The graphics quality levels by index and the one in force. Levels apply at once: the
// renderer compares `revision()` each frame and re-reads `current()` when it moved.
class QualitySettings {
public:
    static constexpr int kDefaultLevel = 6; // the highest
    static QualitySettings& of(Engine& engine); // the engine's own

    QualitySettings(); // the default table, kDefaultLevel in force

    std::span<const QualityLevel> levels() const { return levels_; }
    int level() const { return level_; }
    const QualityLevel& current() const { return levels_[static_cast<std::size_t>(level_)]; }
    // An index outside the table is kept within it.
    void setLevel(int index);
    std::uint64_t revision() const { return revision_; }

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace eng
