/*
 * Holds the engine's table of quality levels, cheapest first, and the index of the current one.
 * The rows are filled by position, so a field added to the level type needs its value at the same
 * place in each row.
 */
#include "engine/run/quality_settings.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace eng {

QualitySettings::QualitySettings()
    : levels_{
          // name       scale  shadows  shadow m  draw m  msaa  aniso  particles  water
          {"Minimal", 0.50f, 0, 0.f, 300.f, 0, 1.f, 0.25f, 0},
          {"Low", 0.65f, 0, 0.f, 450.f, 0, 1.f, 0.4f, 0},
          {"Reduced", 0.75f, 512, 30.f, 600.f, 0, 2.f, 0.55f, 0},
          {"Medium", 0.85f, 1024, 50.f, 750.f, 2, 2.f, 0.7f, 1},
          {"Good", 1.00f, 1024, 60.f, 850.f, 2, 4.f, 0.8f, 1},
          {"Fine", 1.00f, 2048, 80.f, 1000.f, 4, 8.f, 0.9f, 1},
          {"High", 1.00f, 4096, 120.f, 1500.f, 8, 16.f, 1.f, 1},
      },
      level_(kDefaultLevel) {}

QualitySettings& QualitySettings::of(Engine& engine) { return engine.quality(); }

void QualitySettings::setLevel(int index) {
    const int kept = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
    // Choosing the current level again leaves revision_ alone, also when clamping led there, as 9
    // does at level 6.
    if (kept == level_) return;
    level_ = kept;
    ++revision_;
}

} // namespace eng
