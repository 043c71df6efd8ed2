/*
 * Paints one frame of the interface, using ImGui for its draw lists, font and clipping rather than
 * for windows or widgets. The constructor sets up the ImGui context, then the font, then the GL
 * side. Each draw opens an ImGui frame, lays the canvases out afresh into a flat list of elements
 * and paints them in list order, so later elements cover earlier ones. Ads, toasts and the
 * optional statistics line follow, and the finished draw data goes to ImGuiGl. The small helpers
 * keep no state: they work from an element's box and scale.
 */
#include "interface_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <vector>
#include <cstdint>
#include <cstdio>

#include <imgui.h>

#include "engine/engine.hpp"
#include "engine/run/quality_settings.hpp"
#include "engine/ui/ui.hpp"
#include "engine/render/player_input.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "ad_drawing.hpp"
#include "toast_drawing.hpp"
#include "scene_renderer.hpp"

namespace eng::render {

namespace {

constexpr float kFontPixels = 48.f; // rasterised once, scaled down for smaller texts

ImU32 colour(Vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// The fill cuts the box and the texture coordinates alike, so a picture is uncovered rather than
// squeezed: a box 200 wide at fill 0.25 shows the left quarter of the picture, 50 wide. A picture
// of 0 means no texture, which gives a rounded rectangle in the image's colour.
void drawImage(ImDrawList& list, const UiElement& e, GLuint picture) {
    const Image& image = *e.image;
    const float fill = image.fillAmount();
    if (fill <= 0.f) return;
    // Filled from the left, as a loading bar.
    const Vec2 max{e.box.min.x + e.box.size().x * fill, e.box.max.y};
    if (picture)
        list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(picture)), im(e.box.min), im(max), {0, 0}, {fill, 1},
                      colour(image.color));
    else list.AddRectFilled(im(e.box.min), im(max), colour(image.color), 6.f * e.scale);
}

// Disabled wins over pressed. Corners round by half the height up to 14 scaled units: at scale 1 a
// button 20 high gets 10, one 60 high gets 14.
void drawButton(ImDrawList& list, const UiElement& e, bool pressed, bool focused) {
    const Button& b = *e.button;
    const Vec4 c = !b.interactable ? b.disabledColor : pressed ? b.pressedColor : b.normalColor;
    const float round = std::min(e.box.size().y * 0.5f, 14.f * e.scale);
    list.AddRectFilled(im(e.box.min), im(e.box.max), colour(c), round);
    list.AddRect(im(e.box.min), im(e.box.max), colour({1.f, 1.f, 1.f, 0.35f * c.a}), round, 0, 2.f * e.scale);
    // The keyboard's and gamepad's focus: a bright ring just outside the button.
    if (focused) {
        // The radius grows by the same gap as the box, which keeps the ring's corners parallel to
        // the button's.
        const float gap = 4.f * e.scale;
        list.AddRect({e.box.min.x - gap, e.box.min.y - gap}, {e.box.max.x + gap, e.box.max.y + gap}, colour({1.f, 0.85f, 0.2f, 1.f}),
                     round + gap, 0, 4.f * e.scale);
    }
}

void drawSlider(ImDrawList& list, const UiElement& e) {
    const Slider& s = *e.slider;
    const float span = s.maxValue - s.minValue;
    // The share of the range, held to 0..1 so that the handle stays on the track: 2.5 in 0..10
    // gives 0.25. An empty range would divide by zero and counts as 0.
    const float t = span != 0.f ? std::clamp((s.value() - s.minValue) / span, 0.f, 1.f) : 0.f;
    const Vec2 size = e.box.size();
    const float round = 8.f * e.scale;
    list.AddRectFilled(im(e.box.min), im(e.box.max), colour(s.trackColor), round);
    Vec2 handle;
    if (s.vertical) {
        // Screen y grows downwards, so a vertical slider fills from the bottom edge up: a box from
        // 100 to 300 at 0.25 puts the handle at 250.
        const float y = e.box.max.y - size.y * t;
        list.AddRectFilled({e.box.min.x, y}, im(e.box.max), colour(s.fillColor), round);
        handle = {e.box.min.x + size.x * 0.5f, y};
    } else {
        const float x = e.box.min.x + size.x * t;
        list.AddRectFilled(im(e.box.min), {x, e.box.max.y}, colour(s.fillColor), round);
        handle = {x, e.box.min.y + size.y * 0.5f};
    }
    // Three quarters of the shorter side makes the handle stand out from the track: a track 20
    // thick gets a handle 30 across.
    const float radius = std::min(size.x, size.y) * 0.75f;
    list.AddCircleFilled(im(handle), radius, colour(s.handleColor), 24);
}

// Works in two passes, because the height of all lines must be known before the first can be
// placed to centre the block. Text taller than its box runs over equally at the top and bottom.
void drawText(ImDrawList& list, ImFont* font, const UiElement& e) {
    const Text& text = *e.text;
    if (text.text.empty()) return;
    const float size = std::max(text.fontSize * e.scale, 4.f);
    const float wrap = e.box.size().x;
    // Each line the text breaks itself ("\n") is aligned on its own; a line too long for the
    // box wraps within it.
    struct Line {
        // These point into the element's own string, which must stay unchanged until the lines are
        // drawn.
        const char* begin;
        const char* end;
        ImVec2 extent;
    };
    std::vector<Line> lines;
    float height = 0.f;
    for (const char* at = text.text.c_str();;) {
        const char* end = std::strchr(at, '\n');
        if (!end) end = at + std::strlen(at);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, at, end);
        // A blank line still takes up one font size, so empty lines keep their space.
        extent.y = std::max(extent.y, size);
        lines.push_back({at, end, extent});
        height += extent.y;
        // The loop ends at the terminator, not at a line break, so "a\n" gives two lines, the
        // second one empty.
        if (*end == '\0') break;
        at = end + 1;
    }
    float y = e.box.min.y + (e.box.size().y - height) * 0.5f;
    // A soft shadow keeps light text readable over a bright sky.
    const float offset = std::max(1.f, size / 16.f);
    for (const Line& line : lines) {
        float x = e.box.min.x;
        if (text.alignment == "center") x += (wrap - line.extent.x) * 0.5f;
        else if (text.alignment == "right") x += wrap - line.extent.x;
        list.AddText(font, size, {x + offset, y + offset}, colour({0.f, 0.f, 0.f, 0.55f * text.color.a}), line.begin, line.end, wrap);
        list.AddText(font, size, {x, y}, colour(text.color), line.begin, line.end, wrap);
        y += line.extent.y;
    }
}

} // namespace

InterfaceRenderer::InterfaceRenderer(Engine& engine, const std::filesystem::path& fontFile)
    : engine_(engine), context_(ImGui::CreateContext()), pictures_(engine.content().root(), engine.log()) {
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    if (!fontFile.empty()) {
        // Latin text and the stars that level cards and records show (★ ☆).
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0};
        // ImGui keeps the pointer to the ranges instead of copying them, hence the static array:
        // pairs of first and last character, ended by 0.
        font_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels, &config, ranges);
        if (!font_) engine.log().warning("font " + fontFile.string() + " cannot be read: the interface uses ImGui's own font");
    }
    if (!font_) font_ = io.Fonts->AddFontDefault();
    gl_ = std::make_unique<ImGuiGl>();
}

// The GL side goes first by hand: left to the member destructors, it would go only after the
// context had been destroyed.
InterfaceRenderer::~InterfaceRenderer() {
    gl_.reset();
    ImGui::DestroyContext(context_);
}

void InterfaceRenderer::draw(const ScreenSpace& screen, const UiPointer& pointer, const PlayerInput& input, const FrameStats& stats,
                             double frameMs, bool overlay) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = im(screen.size);
    // ImGui expects a positive time step, so it gets a fixed one rather than the measured frame
    // time.
    io.DeltaTime = 1.f / 60.f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const auto elements = layOutInterface(engine_, screen);
    // Focus is looked up in this same layout, so the button found can be compared by address with
    // those drawn below.
    const Button* focused = input.focusedButton(elements);
    for (const UiElement& e : elements) {
        const bool clipped = e.clip.min.x > kNoClip.min.x;
        if (clipped) list.PushClipRect(im(e.clip.min), im(e.clip.max), true);
        // One element may carry several parts; this order puts a label over its button and a
        // button over its image.
        if (e.image) drawImage(list, e, e.image->sprite ? pictures_.get(*e.image->sprite) : 0);
        if (e.button) drawButton(list, e, pointer.pressedButton() == e.button, focused == e.button);
        if (e.slider) drawSlider(list, e);
        if (e.text) drawText(list, font_, e);
        if (clipped) list.PopClipRect();
    }
    drawAds(list, font_, engine_, screen);
    drawToasts(list, font_, engine_, screen);
    if (overlay) {
        char line[256];
        const auto& q = engine_.quality();
        std::snprintf(line, sizeof line, "%.1f ms  %d draw calls  %d meshes (%d culled)  %zu particles  quality %d %s", frameMs,
                      stats.drawCalls, stats.instances, stats.culled, stats.particles, q.level(), q.current().name.c_str());
        // The foreground list is drawn after the background list, so the statistics cover the
        // whole interface.
        ImGui::GetForegroundDrawList()->AddRectFilled({0, 0}, {screen.size.x, 30}, IM_COL32(0, 0, 0, 160));
        ImGui::GetForegroundDrawList()->AddText(font_, 20.f, {8, 5}, IM_COL32(255, 255, 160, 255), line);
    }
    // Render closes the draw lists; the draw data is valid only from here until the next NewFrame.
    ImGui::Render();
    gl_->draw(*ImGui::GetDrawData());
}

} // namespace eng::render
