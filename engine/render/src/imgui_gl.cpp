/*
 * Renders finished ImGui draw data with one shader, one vertex array and two stream buffers that
 * are refilled for each draw list. The constructor fixes the vertex layout and uploads the font
 * atlas, whose texture name then travels through ImGui and comes back in the draw commands.
 * Drawing sets the blend, viewport and projection state once, then clips and draws command by
 * command. An ImGui context has to be current when an object is built and when it is destroyed.
 */
#include "imgui_gl.hpp"

#include <cstdint>

#include <imgui.h>

namespace eng::render {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
// Interface colours are sRGB already; sRGB pictures are decoded to linear by the sampler, so
// they are encoded back here.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uEncode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uEncode != 0) t.rgb = pow(t.rgb, vec3(1.0 / 2.2));
    fragColor = vColor * t;
}
)";
} // namespace

ImGuiGl::ImGuiGl()
    : program_("interface", kVertex, kFragment), vao_(makeVertexArray()), vertices_(makeBuffer()), indices_(makeBuffer()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are packed as four bytes; GL_TRUE scales 0..255 to the 0..1 the shader multiplies
    // with.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    font_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, font_.get());
    // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A row length left over from another upload would shear the atlas; 0 means rows are exactly w
    // pixels long.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // ImGui stores this id in the commands that draw text and plain shapes, which is how draw()
    // recognises the font texture later.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_.get())));
}

// The texture is deleted right after this body, so the atlas must not keep its name. This needs
// the ImGui context to be still alive.
ImGuiGl::~ImGuiGl() { ImGui::GetIO().Fonts->SetTexID(nullptr); }

void ImGuiGl::draw(const ImDrawData& data) {
    const float w = data.DisplaySize.x * data.FramebufferScale.x, h = data.DisplaySize.y * data.FramebufferScale.y;
    // A minimised window can have no area; returning here also keeps the projection from dividing
    // by zero.
    if (w <= 0 || h <= 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is blended by source alpha, while alpha itself adds up as coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Maps ImGui's coordinates, with y growing downwards, to clip space. For a 1280 x 720 display
    // at the origin, x = 0 and 1280 become -1 and 1, and y = 0 and 720 become 1 and -1. glm takes
    // columns, so the last group is the translation.
    const glm::mat4 projection = {{2.f / (r - l), 0, 0, 0}, {0, 2.f / (t - b), 0, 0}, {0, 0, -1, 0}, {(r + l) / (l - r), (t + b) / (b - t), 0, 1}};
    program_.use();
    program_.set("uProjection", projection);
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    const GLuint fontTexture = font_.get();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // Indices count from the start of their own list's vertices, so both buffers are replaced
        // together for each list.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            const ImVec2 s = data.FramebufferScale;
            const ImVec4 c = cmd.ClipRect;
            const float x0 = (c.x - l) * s.x, y0 = (c.y - t) * s.y, x1 = (c.z - l) * s.x, y1 = (c.w - t) * s.y;
            // An empty clip rectangle shows nothing, and a negative width or height would be an
            // OpenGL error.
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissor boxes are measured from the bottom left. In a framebuffer 720 high, a clip
            // from y = 100 to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(h - y1), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID()));
            // The atlas was uploaded as plain GL_RGBA8 and is sampled undecoded, so only other
            // textures are encoded.
            program_.set("uEncode", texture != fontTexture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // Depth testing and face culling stay off on return; code that draws 3D afterwards has to
    // enable what it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace eng::render
