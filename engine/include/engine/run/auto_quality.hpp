#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

namespace eng {

// Picks the graphics quality level from measured frame times, for as long as the player has
// not picked one. It starts from the renderer: a software rasteriser (llvmpipe, softpipe,
// swrast) at kSoftwareLevel, a graphics card at the highest level. Then, from the frames of a
// scene past its first kSettleSeconds, it steps one level down when the median frame of the
// last kWindowSeconds leaves the budget, or one up when it stays well inside it, at most once
// every kHoldSeconds. A level that was too slow is not tried again, so it cannot swing to and fro.
class AutoQuality {
public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    static constexpr double kSlowShare = 1.08;   // a median above this share of the budget is too slow
    static constexpr double kFastShare = 0.55;   // one below this share leaves room for the next level
    static constexpr double kWindowSeconds = 3.0;
    static constexpr double kSettleSeconds = 4.0;
    static constexpr double kHoldSeconds = 5.0;
    static constexpr int kSoftwareLevel = 1;

    static bool softwareRenderer(std::string_view renderer);
    static int startingLevel(std::string_view renderer, int levelCount);

    explicit AutoQuality(int levelCount) : levelCount_(levelCount), ceiling_(levelCount) {}

    // A scene began: its first seconds (loading, the first uploads) are not measured.
    void sceneStarted();
    // One frame's work in milliseconds at level `current`; the level to switch to, if any.
    std::optional<int> frame(double frameMs, int current);
    double median() const;  // of the frames in the window, 0 without any

private:
    int levelCount_;
    int ceiling_;               // the lowest level found too slow: never stepped up to again
    double settled_ = 0.0;      // seconds measured since the scene began
    double sinceStep_ = kHoldSeconds;
    std::deque<double> window_; // frame times, milliseconds
    double windowSeconds_ = 0.0;
};

} // namespace eng
