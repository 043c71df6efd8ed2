/*
 * Holds the shader text for lit surfaces, terrains, depth-only drawing, the sky and particles. The
 * lit and terrain fragment shaders are each put together from a version line, the shared lighting
 * block and their own code, so a change to that block reaches both, and its uniforms must be set
 * on both programs. Stages are joined by name: an "in" of a fragment shader must match an "out" of
 * its vertex shader in name and type, or the program does not link. Attribute locations are fixed
 * in the text and must agree with the vertex arrays set up in C++.
 */
#pragma once

#include <string>

// GLSL 3.30 sources of the renderer. Colours arrive linear; every fragment shader that
// writes the screen encodes sRGB itself, so the window needs no sRGB framebuffer.
namespace eng::render::shaders {

// aModel is a mat4 attribute and so takes locations 3 to 6, one column each. The normal is divided
// by the squared length of each model column before the matrix is applied, which equals the
// inverse transpose for a rotation with scale: at scale 2 along x, the normal's x becomes x / 4 *
// 2 = x / 2. The floor of 1e-8 avoids dividing by zero when an axis is flattened to nothing. The
// result is not of unit length; the fragment shaders normalise it.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTiling;
uniform vec2 uOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vLocal; // object metres across the ground plane
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 scale = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz), dot(aModel[2].xyz, aModel[2].xyz));
    vNormal = mat3(aModel) * (aNormal / max(scale, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv * uTiling + uOffset;
    vLocal = aPosition.xz;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Sun, ambient and point lights, the sun's shadow map and the haze, shared by every lit surface.
inline constexpr const char* kLighting = R"(
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform vec3 uZenith;         // the sky straight up (the haze is its horizon)
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];

float sunShadow(vec4 lightPosition, vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uSunDirection)), 0.0006);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.75 * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

// Faces are lit on the side the camera sees (thin planes and quads have one face).
vec3 shade(vec3 base, vec3 world, vec3 normal, vec4 lightPosition, float smoothness) {
    vec3 v = normalize(uCamera - world);
    vec3 n = normalize(normal);
    if (dot(n, v) < 0.0) n = -n;
    float diffuse = max(dot(n, uSunDirection), 0.0);
    float shininess = mix(8.0, 128.0, smoothness);
    float specular = pow(max(dot(n, normalize(uSunDirection + v)), 0.0), shininess) * smoothness;
    float shadow = diffuse > 0.0 ? sunShadow(lightPosition, n) : 1.0;
    vec3 light = uAmbient * (0.6 + 0.4 * n.y) + uSunColor * diffuse * shadow;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosition[i] - world;
        float fall = clamp(1.0 - length(d) / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
    }
    return base * light + uSunColor * specular * shadow;
}

// Fades into the haze with distance and encodes sRGB for the screen.
vec4 finish(vec3 color, vec3 world, float alpha) {
    float fog = 1.0 - exp(-pow(length(uCamera - world) / uFogDistance, 2.0) * 2.5);
    color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
    return vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), alpha);
}
)";

// The version line has to come first in GLSL, so the lighting block carries none and is joined on
// here. kLighting is a compile-time constant, so it is ready when this string is built at startup.
// Water returns early and skips the unlit, texture tint and metal steps. Emission is added after
// lighting but before finish(), so glowing and unlit surfaces fade into the haze too: about 47% at
// half of uFogDistance and 92% at the full distance. Seen from straight above, water with alpha
// 0.6 ends at 0.6 + 0.4 * 0.02 = 0.608, and it nears 1 at grazing angles.
inline const std::string kLitFragment = std::string("#version 330 core\n") + kLighting + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform float uMetallic;
uniform int uUnlit;
uniform int uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;

// Metals take little diffuse light and mirror the sky instead, more so at grazing angles.
vec3 metalReflection(vec3 base) {
    vec3 n = normalize(vNormal);
    float facing = abs(dot(n, normalize(uCamera - vWorld)));
    float up = 0.5 + 0.5 * n.y;
    vec3 sky = mix(uFogColor * 0.6, uFogColor + uAmbient, up);
    return base * sky * uMetallic * (0.55 + 0.45 * pow(1.0 - facing, 3.0));
}

uniform int uWater;    // 0: not water; 1: one ripple layer; 2: two crossing layers and glitter
uniform vec2 uOffset;

// Water: the picture is a normal map scrolled by the offset (a second, larger copy crosses it);
// the sky is mirrored by a Fresnel term over the deep colour, and the surface is see-through
// looking down (the shore's ground shows through), opaque at grazing angles.
vec4 water(vec4 deep) {
    // Ripples the same size on every sheet, however large: 8 m to a tile, 19 m for the swell.
    vec3 t = texture(uTexture, vWorld.xz / 8.0 + uOffset * 0.15).xyz * 2.0 - 1.0;
    if (uWater > 1) t += texture(uTexture, vWorld.zx / 19.0 + vec2(uOffset.y * 0.09, uOffset.y * 0.04)).xyz * 2.0 - 1.0;
    vec3 n = normalize(vec3(t.x, 3.0, t.y));
    vec3 v = normalize(uCamera - vWorld);
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uFogColor, uZenith, pow(clamp(r.y, 0.0, 1.0), 0.6));
    float shadow = sunShadow(vLight, n);
    vec3 body = deep.rgb * (uAmbient + uSunColor * max(uSunDirection.y, 0.0) * 0.6 * shadow);
    vec3 color = mix(body, sky, fresnel);
    if (uWater > 1) color += uSunColor * pow(max(dot(r, uSunDirection), 0.0), 180.0) * 3.0 * shadow;
    return vec4(color, mix(deep.a, 1.0, fresnel));
}

void main() {
    if (uWater != 0) {
        vec4 w = water(uColor);
        fragColor = finish(w.rgb + uEmission, vWorld, w.a);
        return;
    }
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        color = shade(base.rgb * (1.0 - 0.7 * uMetallic), vWorld, vNormal, vLight, uSmoothness);
        if (uMetallic > 0.0) color += metalReflection(base.rgb);
    }
    fragColor = finish(color + uEmission, vWorld, base.a);
}
)";

// Terrains, with the lit vertex shader at tiling 1: vUv is the place on the whole grid (where
// the paint map is read); the layers repeat over the terrain's local metres.
inline const std::string kTerrainFragment = std::string("#version 330 core\n") + kLighting + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vLocal;
in vec4 vLight;
uniform int uLayerCount;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec2 uTileSize[4];
uniform sampler2D uPaint;
out vec4 fragColor;

// A layer's picture at its tiling, with the same picture at a finer scale laid over it so
// that large tiles do not look smeared close to the camera. Read with explicit gradients so
// that layers without weight here can be skipped.
vec2 gradX, gradY;
vec3 layer(sampler2D picture, vec2 tileSize) {
    vec2 uv = vLocal / tileSize, dx = gradX / tileSize, dy = gradY / tileSize;
    vec3 detail = textureGrad(picture, uv * 23.0, dx * 23.0, dy * 23.0).rgb;
    return textureGrad(picture, uv, dx, dy).rgb * (0.55 + 0.9 * detail) * 0.85;
}

void main() {
    gradX = dFdx(vLocal);
    gradY = dFdy(vLocal);
    vec4 w = texture(uPaint, vUv) * vec4(1.0, float(uLayerCount > 1), float(uLayerCount > 2), float(uLayerCount > 3));
    float sum = w.x + w.y + w.z + w.w;
    w = sum > 1e-4 ? w / sum : vec4(1.0, 0.0, 0.0, 0.0);
    vec3 base = vec3(0.42, 0.45, 0.38);
    if (uLayerCount > 0) {
        base = vec3(0.0);
        if (w.x > 0.004) base += w.x * layer(uLayer0, uTileSize[0]);
        if (w.y > 0.004) base += w.y * layer(uLayer1, uTileSize[1]);
        if (w.z > 0.004) base += w.z * layer(uLayer2, uTileSize[2]);
        if (w.w > 0.004) base += w.w * layer(uLayer3, uTileSize[3]);
    }
    fragColor = finish(shade(base, vWorld, vNormal, vLight, 0.05), vWorld, 1.0);
}
)";

// Position and model matrix sit at the same locations as in kLitVertex, so one vertex layout and
// one instance buffer can serve both programs. For the shadow map, uViewProj has to be the matrix
// the lit programs receive as uLightViewProj; otherwise sunShadow() compares depths from two
// different projections and shadows land in the wrong place.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Nothing is written because the rasteriser stores the depth by itself. There is no discard
// either, so a surface fills its whole outline in the depth buffer, whatever its texture's alpha.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer, just a bound vertex array and a draw of three vertices. Ids 0, 1 and 2
// become (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen without a diagonal
// seam. Its depth is 1, the far plane: with the depth test on, GL_LESS would reject it against a
// buffer cleared to 1.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray of a pixel runs between its points on the near and far planes, so the camera's
// position cancels out. Below the horizon the ground colour is reached in full at dir.y = -1/6.
// The noise weights 0.55, 0.3 and 0.15 add up to 1, which keeps n between 0 and 1, the range the
// cover thresholds expect: at a cover of 0.5 clouds begin at n = 0.5 and are full at 0.87. The
// 0.08 added to dir.y keeps the cloud plane finite at the horizon, where the clouds also fade out
// below dir.y = 0.12.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform vec3 uCloudColor;
uniform float uTime;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

// Clouds on a layer high above, drifting with the wind: the share of the sky they cover and
// how much light comes through them.
vec2 clouds(vec3 dir) {
    vec2 p = dir.xz / (dir.y + 0.08) * 1.6 + vec2(uTime * 0.012, uTime * 0.004);
    float n = noise(p) * 0.55 + noise(p * 2.3 + 5.1) * 0.3 + noise(p * 5.7 + 1.7) * 0.15;
    float cover = smoothstep(1.0 - uCloudCover, 1.12 - uCloudCover * 0.5, n);
    return vec2(cover * smoothstep(0.0, 0.12, dir.y), n);
}

void main() {
    vec4 near = uInverseViewProj * vec4(vClip, -1.0, 1.0);
    vec4 far = uInverseViewProj * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
    if (dir.y > 0.0 && uCloudCover > 0.0) {
        vec2 c = clouds(dir);
        vec3 lit = uCloudColor * (0.75 + 0.35 * pow(sun, 4.0)) * mix(vec3(0.72), vec3(1.0), c.y);
        color = mix(color, mix(lit, uHorizon, pow(1.0 - dir.y, 6.0)), c.x * 0.92);
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// There is no model matrix and aCorner does not move the vertex, so positions must arrive in world
// space with each particle's corners already spread out. Locations 1 and 2 hold other data than in
// kLitVertex, so particles need a vertex layout of their own.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Makes a soft round spot out of a quad, given corners that run from -1 to 1: the alpha factor is
// 1 in the middle, 0.75 * 0.75 = 0.5625 halfway out and 0 from radius 1 on, which hides the quad's
// corners. Colour is not multiplied by alpha here, so the blend function has to do that. No haze
// is applied.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    fragColor = vec4(pow(vColor.rgb, vec3(1.0 / 2.2)), vColor.a * fade * fade);
}
)";

} // namespace eng::render::shaders
