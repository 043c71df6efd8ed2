/*
 * Holds a table of quality levels, cheapest first, and the index of the current one, which starts
 * at the highest. revision_ grows only when the level really changes.
 */
#include "engine/quality_settings.hpp"

#include <algorithm>

namespace eng {

QualitySettings::QualitySettings()
    : levels_{
          // name       scale  shadows  shadow m  draw m  msaa
          {"Minimal", 0.50f, 0, 0.f, 300.f, 1},
          {"Low", 0.65f, 0, 0.f, 450.f, 1},
          {"Reduced", 0.75f, 512, 30.f, 600.f, 1},
          {"Medium", 0.85f, 1024, 50.f, 750.f, 2},
          {"Good", 1.00f, 1024, 60.f, 850.f, 2},
          {"Fine", 1.00f, 2048, 80.f, 1000.f, 4},
          {"High", 1.00f, 4096, 120.f, 1500.f, 8},
      },
      level_(static_cast<int>(levels_.size()) - 1) {}

void QualitySettings::setLevel(int index) {
    // Indexes out of range snap to the nearest level: of seven, 9 becomes 6.
    const int kept = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
    if (kept == level_) return;
    level_ = kept;
    ++revision_;
}

} // namespace eng
