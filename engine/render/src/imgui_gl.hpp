#pragma once

#include "gl_handle.hpp"
#include "shader_program.hpp"

struct ImDrawData;

namespace eng::render {

// Draws Dear ImGui's draw lists with the window's own OpenGL context (the font atlas and
// every picture are plain GL textures, passed as ImTextureID).
class ImGuiGl {
public:
    ImGuiGl();   // builds the font atlas texture of the current ImGui context
    ~ImGuiGl();
    void draw(const ImDrawData& data);

private:
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_, indices_;
    GlTexture font_;
};

} // namespace eng::render
