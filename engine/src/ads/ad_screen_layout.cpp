/*
 * Turns a screen's size and safe area into boxes for a banner and for the parts of a full-screen
 * ad. Both functions depend on their arguments alone, and y grows downwards, so the top edge is
 * the safe area's min.y.
 */
#include "engine/ads/ad_screen_layout.hpp"

#include <algorithm>

namespace eng::ads {

namespace {
bool onLeft(AdPosition p) { return p == AdPosition::TopLeft || p == AdPosition::BottomLeft; }
bool onRight(AdPosition p) { return p == AdPosition::TopRight || p == AdPosition::BottomRight; }
bool onTop(AdPosition p) { return p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight; }
bool onBottom(AdPosition p) { return p == AdPosition::Bottom || p == AdPosition::BottomLeft || p == AdPosition::BottomRight; }
} // namespace

ScreenBox bannerBox(const BannerState& banner, const ScreenSpace& screen, float scale) {
    const ScreenBox& safe = screen.safeArea;
    const Vec2 room = safe.size();
    Vec2 size{banner.size.fullWidth ? room.x : static_cast<float>(banner.size.width) * scale,
              static_cast<float>(banner.size.height) * scale};
    size = glm::min(size, room);
    // Starts centred on both axes; each test below then moves one axis to an edge, so Top stays
    // centred across.
    Vec2 at = safe.min + (room - size) * 0.5f;
    if (onLeft(banner.position)) at.x = safe.min.x;
    if (onRight(banner.position)) at.x = safe.max.x - size.x;
    if (onTop(banner.position)) at.y = safe.min.y;
    if (onBottom(banner.position)) at.y = safe.max.y - size.y;
    return {at, at + size};
}

OverlayLayout overlayLayout(const ScreenSpace& screen) {
    OverlayLayout layout;
    // A 1920x1080 screen gives 1.5 and so a close button of 96 pixels; the floor of 0.25 takes
    // over below 320 pixels of width or 180 of height.
    layout.scale = std::max(0.25f, std::min(screen.size.x / 1280.f, screen.size.y / 720.f));
    const float s = layout.scale;
    layout.card = {{0.f, 0.f}, screen.size};
    const ScreenBox& safe = screen.safeArea;
    const float side = 64.f * s, margin = 20.f * s;
    layout.closeButton = {{safe.max.x - margin - side, safe.min.y + margin}, {safe.max.x - margin, safe.min.y + margin + side}};
    layout.progressBar = {{safe.min.x, safe.max.y - 10.f * s}, safe.max};
    return layout;
}

} // namespace eng::ads
