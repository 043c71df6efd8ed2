#pragma once

// GLSL 3.30 sources of the pass that smooths the 3D view's edges after it is drawn: a
// full-screen triangle reads the view (sRGB-encoded, as the lit shaders write it) and blends
// each pixel on a contrast edge along the edge's direction, scaling the view into the window
// on the way.
namespace eng::render::shaders {

inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kEdgeSmoothingFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel; // one pixel of the view, in texture coordinates
out vec4 fragColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 middle = texture(uScene, vUv).rgb;
    float nw = luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float ne = luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float sw = luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float se = luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float m = luma(middle);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    // Flat areas and faint edges keep their pixel.
    if (highest - lowest < max(0.0312, highest * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    // Across the edge the luma changes most; blend along it.
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv - along / 6.0).rgb + texture(uScene, vUv + along / 6.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uScene, vUv - along * 0.5).rgb + texture(uScene, vUv + along * 0.5).rgb);
    float w = luma(wide);
    fragColor = vec4(w < lowest || w > highest ? near : wide, 1.0);
}
)";

} // namespace eng::render::shaders
