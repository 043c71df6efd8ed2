#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/ui_layout.hpp"
#include "imgui_gl.hpp"
#include "texture_cache.hpp"

struct ImFont;
struct ImGuiContext;

namespace eng {
class Engine;
class PlayerInput;
class UiPointer;
} // namespace eng

namespace eng::render {

struct FrameStats;

// Draws the engine's interface model (every active canvas: images with their fill, buttons
// in their state, sliders, texts) with Dear ImGui draw lists over the 3D view, and the
// developer overlay (F3).
class InterfaceRenderer {
public:
    // An empty font file, or one that cannot be read, draws with ImGui's built-in font.
    InterfaceRenderer(Engine& engine, const std::filesystem::path& fontFile);
    ~InterfaceRenderer();
    void draw(const ScreenSpace& screen, const UiPointer& pointer, const PlayerInput& input, const FrameStats& stats, double frameMs,
              bool overlay);

private:
    Engine& engine_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unique_ptr<ImGuiGl> gl_;
    TextureCache pictures_;
};

} // namespace eng::render
