/*
 * Stacks the visible toasts upwards from near the bottom of the safe area, walking the list from
 * its end so that the last entry lies lowest. Nothing is kept between frames: size, place and
 * opacity are worked out anew from the screen and the clock.
 */
#include "toast_drawing.hpp"

#include <algorithm>

#include <imgui.h>

#include "centred_text.hpp"
#include "engine/engine.hpp"
#include "engine/platform/toasts.hpp"
#include "engine/ui/ui_layout.hpp"

namespace eng::render {

namespace {
constexpr double kFadeIn = 0.15;  // real seconds
constexpr double kFadeOut = 0.35;
} // namespace

void drawToasts(ImDrawList& list, ImFont* font, Engine& engine, const ScreenSpace& screen) {
    const Toasts* toasts = engine.service<Toasts>();
    if (!toasts) return;
    const auto showing = toasts->visible();
    // The tighter side sets the scale: 1920 by 1080 gives 1.5, and 1920 by 720 stays at 1.
    const float s = std::max(0.25f, std::min(screen.size.x / 1280.f, screen.size.y / 720.f));
    const float size = 26.f * s, padX = 24.f * s, height = 52.f * s, gap = 10.f * s;
    const float centreX = (screen.safeArea.min.x + screen.safeArea.max.x) * 0.5f;
    // Above where a bottom banner sits, as phones show them.
    float bottom = screen.safeArea.max.y - 110.f * s;
    const double now = engine.time().realtime();
    for (auto it = showing.rbegin(); it != showing.rend(); ++it) {
        // Fades in quickly and out over its last moments, as phones show them.
        const double in = (now - it->shownAt) / kFadeIn, out = (it->shownAt + it->seconds - now) / kFadeOut;
        // The smaller fade wins, so 0.075 s after appearing a toast is half way in, with alpha
        // 127, unless it is already closer to its end.
        const auto alpha = static_cast<int>(255.0 * std::clamp(std::min(in, out), 0.0, 1.0));
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0.f, it->text.c_str()).x + 2.f * padX;
        const ImVec2 min{centreX - width * 0.5f, bottom - height}, max{centreX + width * 0.5f, bottom};
        list.AddRectFilled(min, max, IM_COL32(48, 48, 52, alpha * 235 / 255), height * 0.5f);
        centredText(list, font, size, {centreX, bottom - height * 0.5f}, IM_COL32(255, 255, 255, alpha), it->text);
        bottom -= height + gap;
    }
}

} // namespace eng::render
