/*
 * Draws the test ads into an ImGui draw list, asking the engine's ads service for its state on
 * each call and keeping nothing between calls. Banners go in first and the overlay last, because
 * ImGui paints shapes in the order they are added and the overlay has to cover the banners. The
 * boxes come from the ads layout functions, in screen pixels, and text and decoration are sized
 * from them.
 */
#include "ad_drawing.hpp"

#include <cmath>
#include <string>

#include <imgui.h>

#include "centred_text.hpp"
#include "engine/ads/ad_screen_layout.hpp"
#include "engine/ads/ads_sdk.hpp"
#include "engine/platform/device_screen.hpp"
#include "engine/engine.hpp"

namespace eng::render {

namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

constexpr ImU32 kBannerFill = IM_COL32(250, 250, 247, 255);
constexpr ImU32 kBannerEdge = IM_COL32(66, 133, 244, 255);
constexpr ImU32 kBadge = IM_COL32(251, 188, 4, 255);
constexpr ImU32 kCard = IM_COL32(18, 24, 38, 255);
constexpr ImU32 kCardStripe = IM_COL32(66, 133, 244, 255);
constexpr ImU32 kInk = IM_COL32(32, 33, 36, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kMuted = IM_COL32(170, 180, 200, 255);

// A small "Test Ad" tag, as the network marks its test creatives.
void badge(ImDrawList& list, ImFont* font, ImVec2 min, float height) {
    const float size = height * 0.62f;
    // The text's width plus 0.3 of the height as padding at either end: a tag 34 high has text of
    // about 21 and 10.2 free on each side.
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, "Test Ad").x + height * 0.6f;
    list.AddRectFilled(min, {min.x + width, min.y + height}, kBadge, height * 0.2f);
    centredText(list, font, size, {min.x + width * 0.5f, min.y + height * 0.5f}, kInk, "Test Ad");
}

void drawBanner(ImDrawList& list, ImFont* font, const ads::BannerState& banner, const ScreenSpace& screen, float scale) {
    const ScreenBox box = ads::bannerBox(banner, screen, scale);
    const Vec2 size = box.size();
    if (size.x < 2.f || size.y < 2.f) return;
    list.AddRectFilled(im(box.min), im(box.max), kBannerFill);
    list.AddRect(im(box.min), im(box.max), kBannerEdge, 0.f, 0, std::max(1.f, size.y * 0.04f));
    const float tag = std::min(size.y * 0.36f, 22.f * scale);
    badge(list, font, {box.min.x + tag * 0.3f, box.min.y + tag * 0.3f}, tag);
    // The width bound holds the text back on a tall, narrow banner: 320 by 50 gives min(17, 22.9)
    // = 17, while 320 by 100 is held to 22.9 instead of 34.
    const float text = std::min(size.y * 0.34f, size.x / 14.f);
    centredText(list, font, text, im((box.min + box.max) * 0.5f), kInk, "Test banner " + banner.size.describe());
}

void drawOverlay(ImDrawList& list, ImFont* font, const ads::AdOverlay& overlay, const ScreenSpace& screen) {
    const ads::OverlayLayout layout = ads::overlayLayout(screen);
    const float s = layout.scale;
    list.AddRectFilled(im(layout.card.min), im(layout.card.max), kCard);
    const Vec2 centre = (screen.safeArea.min + screen.safeArea.max) * 0.5f;
    list.AddRectFilled({layout.card.min.x, centre.y - 150.f * s}, {layout.card.max.x, centre.y - 144.f * s}, kCardStripe);
    badge(list, font, {screen.safeArea.min.x + 24.f * s, screen.safeArea.min.y + 24.f * s}, 34.f * s);
    centredText(list, font, 64.f * s, {centre.x, centre.y - 60.f * s}, kWhite, overlay.caption());
    centredText(list, font, 26.f * s, {centre.x, centre.y + 20.f * s}, kMuted, overlay.unitId);

    const ScreenBox& close = layout.closeButton;
    const ImVec2 middle = im((close.min + close.max) * 0.5f);
    const float radius = close.size().x * 0.5f;
    const bool video = overlay.videoSeconds > 0.0;
    if (video) {
        const double left = overlay.secondsLeft();
        // Rounded up, so 4.2 seconds left reads 5 and the count stays at 1 until the time is
        // really over; the reward text needs zero or less.
        const std::string reward = left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Reward granted";
        centredText(list, font, 34.f * s, {centre.x, centre.y + 90.f * s}, kBadge, reward);
        const ScreenBox& bar = layout.progressBar;
        // Capped at 1 so the bar stays inside its track once the elapsed time passes the length;
        // 7.5 of 30 seconds fills a quarter. Being a video guarantees a divisor above zero.
        const float played = static_cast<float>(std::min(1.0, overlay.elapsed / overlay.videoSeconds));
        list.AddRectFilled(im(bar.min), im(bar.max), IM_COL32(255, 255, 255, 50));
        list.AddRectFilled(im(bar.min), {bar.min.x + bar.size().x * played, bar.max.y}, kBadge);
    }
    // Closable wins over the countdown, so a video that may be closed shows the cross in the
    // ring's place. An overlay that is neither closable nor a video gets no mark here.
    if (overlay.closable) {
        list.AddCircleFilled(middle, radius, IM_COL32(255, 255, 255, 235), 32);
        const float arm = radius * 0.42f;
        list.AddLine({middle.x - arm, middle.y - arm}, {middle.x + arm, middle.y + arm}, kInk, 5.f * s);
        list.AddLine({middle.x - arm, middle.y + arm}, {middle.x + arm, middle.y - arm}, kInk, 5.f * s);
    } else if (video) {
        // The seconds still to play, in a ring where the close button will appear.
        list.AddCircle(middle, radius * 0.9f, kMuted, 32, 3.f * s);
        const int left = static_cast<int>(std::ceil(overlay.secondsLeft()));
        centredText(list, font, radius, middle, kWhite, std::to_string(left));
    }
}

} // namespace

// Draws nothing when the engine has no ads service. Banners use the device screen's scale, the
// overlay the one its own layout works out.
void drawAds(ImDrawList& list, ImFont* font, Engine& engine, const ScreenSpace& screen) {
    ads::AdsSdk* sdk = engine.service<ads::AdsSdk>();
    if (!sdk) return;
    const float scale = DeviceScreen::of(engine).scale;
    for (const auto& banner : sdk->banners())
        if (banner.visible) drawBanner(list, font, banner, screen, scale);
    if (const auto overlay = sdk->overlay()) drawOverlay(list, font, *overlay, screen);
}

} // namespace eng::render
