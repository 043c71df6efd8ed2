#pragma once

#include <string>

namespace eng::ads {

// A banner format in density-independent units. A full-width size takes the screen's width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false; // smart banner: as wide as the screen, height chosen by the network
    bool adaptive = false;  // anchored adaptive: the given width, height chosen for it

    static AdSize banner() { return {320, 50}; }
    static AdSize smartBanner() { return {0, 50, true}; }
    static AdSize mediumRectangle() { return {300, 250}; }
    static AdSize iabBanner() { return {468, 60}; }
    static AdSize leaderboard() { return {728, 90}; }
    // The anchored adaptive banner for a width in the current orientation: about a sixth of the
    // width high, at least 50 and at most 90 units, and never above 15 % of the screen height.
    static AdSize anchoredAdaptive(int width, int screenHeight);

    std::string describe() const; // e.g. "320x50", "full width x50", "adaptive 411x64"
    bool operator==(const AdSize&) const = default;
};

} // namespace eng::ads
