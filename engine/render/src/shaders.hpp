/*
 * Shader pairs for lit meshes, depth only, sky and particles, kept as string constants for
 * ShaderProgram. The C++ side has to match them: attribute locations with the vertex layouts,
 * uniform names with the set calls, and the point light arrays with kMostPointLights. A misspelt
 * uniform is not reported, since its location is just -1.
 */
#pragma once

// GLSL 3.30 sources of the renderer. Colours arrive linear; every fragment shader that
// writes the screen encodes sRGB itself, so the window needs no sRGB framebuffer.
namespace eng::render::shaders {

// Dividing the normal by the squared axis scales before applying the model matrix leaves a factor
// of 1 / scale, as normals need: for a scale of 2, 2 / 4 = 0.5. The 1e-8 floor covers an axis
// scaled to zero. aModel takes locations 3 to 6.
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
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 scale = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz), dot(aModel[2].xyz, aModel[2].xyz));
    vNormal = mat3(aModel) * (aNormal / max(scale, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv * uTiling + uOffset;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// sunShadow averages four depth comparisons, so three passing give 0.75; points outside the map
// count as lit. Its bias grows as the light grazes the face, from 0.0006 head-on to 0.0025 at a
// right angle to the normal. Point lights fade with the square of the remaining range, to 0.25 at
// half of it. Fog covers about 46% at half of uFogDistance and 92% at the full distance.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uUnlit;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec4 fragColor;

float sunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uSunDirection)), 0.0006);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.75 * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 color;
    if (uUnlit != 0) {
        color = base.rgb + uEmission;
    } else {
        // Faces are lit on the side the camera sees (thin planes and quads have one face).
        vec3 v = normalize(uCamera - vWorld);
        vec3 n = normalize(vNormal);
        if (dot(n, v) < 0.0) n = -n;
        float diffuse = max(dot(n, uSunDirection), 0.0);
        float shininess = mix(8.0, 128.0, uSmoothness);
        float specular = pow(max(dot(n, normalize(uSunDirection + v)), 0.0), shininess) * uSmoothness;
        float shadow = diffuse > 0.0 ? sunShadow(n) : 1.0;
        vec3 light = uAmbient * (0.6 + 0.4 * n.y) + uSunColor * diffuse * shadow;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPosition[i] - vWorld;
            float fall = clamp(1.0 - length(d) / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
        }
        color = base.rgb * light + uSunColor * specular * shadow + uEmission;
    }
    float fog = 1.0 - exp(-pow(length(uCamera - vWorld) / uFogDistance, 2.0) * 2.5);
    color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

// Uses the same locations for position and model matrix as kLitVertex, so one instance binding
// serves both passes.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth is written without it and the shadow framebuffer has no colour.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the whole screen.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction comes from unprojecting the pixel on the near and far planes. Below the
// horizon the ground colour is fully reached at dir.y = -1/6. The power of 800 draws the sun's
// disc, the power of 12 the glow around it.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProj * vec4(vClip, -1.0, 1.0);
    vec4 far = uInverseViewProj * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// The corners were already spread in world space by ParticleRenderer::draw, so only the projection
// is left.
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

// Fades from 1 at the centre to 0 at the circle that touches the quad's sides; halfway out it is
// 0.75 squared, about 0.56. The clamp keeps the corners at zero.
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
