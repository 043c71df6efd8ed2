#pragma once

#include "engine/ads/test_ad_network.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng::ads {

// Where the test network's ads sit on the screen: the same boxes are drawn and pressed.

// The banner's rectangle in pixels: its size in density-independent units times `scale`
// (pixels per unit), placed at its position inside the safe area. A full-width banner spans
// the safe area.
ScreenBox bannerBox(const BannerState& banner, const ScreenSpace& screen, float scale);

// A full-screen ad: the card covers the whole screen; the close button (or, for a video that
// is still playing, its countdown) sits in the top right corner of the safe area.
struct OverlayLayout {
    ScreenBox card;
    ScreenBox closeButton;
    ScreenBox progressBar; // a video's time played, along the bottom of the safe area
    float scale = 1.f;     // pixels per layout unit of a 1280x720 screen
};
OverlayLayout overlayLayout(const ScreenSpace& screen);

} // namespace eng::ads
