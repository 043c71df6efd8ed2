/*
 * Draws one frame of the world as the active camera sees it. Renderers are culled and gathered
 * into batches that share mesh and material, and the matrices of all batches go into one instance
 * buffer that both the shadow pass and the main pass read. Static meshes are filed into cells once
 * and filed again when their revision changes, while the other meshes are looked at each frame.
 * The order in draw() matters: batches, buffer upload, shadow map, opaque meshes, terrain and sky,
 * see-through meshes, particles.
 */
#include "scene_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/engine.hpp"
#include "engine/looks/light.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/run/quality_settings.hpp"
#include "engine/looks/render_world.hpp"
#include "engine/looks/sky_material.hpp"
#include "engine/looks/terrain.hpp"
#include "frustum.hpp"
#include "shaders.hpp"
#include "static_props.hpp"
#include "world_matrix.hpp"

namespace eng::render {

namespace {

// Bounds the index into the uPointPosition, uPointColor and uPointRange uniforms set in draw(), so
// the shaders' arrays must hold at least this many.
constexpr int kMostPointLights = 8;
constexpr int kSoftwareShadowMapSize = 2048;

// Approximates the sRGB curve with a power of 2.2, so 0.5 becomes about 0.22. Negative channels
// are raised to zero first, because pow of a negative base is undefined.
glm::vec3 linear(glm::vec3 srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.f)), glm::vec3(2.2f)); }

// The parts of a material and renderer that decide how a batch is drawn.
auto materialKey(const MeshRenderer& r) {
    // Whatever draw() reads from a batch's first renderer has to be in this key; a property left
    // out would give the whole batch the first renderer's value. Textures are compared by path, so
    // two objects for the same file still share a batch.
    const Material& m = r.material;
    return std::make_tuple(r.mesh, m.texture ? m.texture->path : std::string(), m.color.r, m.color.g, m.color.b, m.color.a,
                           m.emission.r, m.emission.g, m.emission.b, m.tiling.x, m.tiling.y, m.textureOffset.x,
                           m.textureOffset.y, m.scroll.x, m.scroll.y, m.smoothness, m.unlit, m.water, r.castShadows, r.receiveShadows, r.opacity);
}
using MaterialKey = decltype(materialKey(std::declval<const MeshRenderer&>()));

// The first three columns are the scaled axes, so the longest gives a radius that encloses the
// mesh under uneven scaling: radius 2 scaled by (1, 3, 1) becomes 6.
float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

} // namespace

// The instances one instanced draw call can cover. The pointers are borrowed from the world's
// renderers and the mesh cache, so a batch is good for the current frame only.
struct SceneRenderer::Batch {
    const MeshRenderer* first = nullptr; // carries the batch's mesh and material
    const GpuMesh* mesh = nullptr;
    const GpuModel::Part* part = nullptr; // a model's part: its own material, tinted by the renderer's colour
    std::vector<glm::mat4> models;       // drawn in the main pass
    std::vector<glm::mat4> shadowModels; // cast shadows (may lie outside the view)
    // Byte offsets into the shared instance buffer, known only once all the batches are filled.
    std::size_t offset = 0, shadowOffset = 0;
    float distance = 0.f;                // nearest instance, for ordering see-through batches
};

namespace {

// Must agree with the alpha that draw() puts in uColor, since this decides both the order and the
// blending. A model part takes the renderer's alpha only if its material is tinted: with base
// alpha 1, colour alpha 0.5 and full opacity, an untinted part stays opaque. A texture's own alpha
// is not looked at.
bool transparent(const SceneRenderer::Batch& b) {
    const float opacity = b.first->opacity;
    if (!b.part) return b.first->material.color.a * opacity < 0.999f;
    const float tint = b.part->material.tinted ? b.first->material.color.a : 1.f;
    return b.part->material.baseColor.a * tint * opacity < 0.999f;
}

} // namespace

View viewOf(Engine& engine, glm::ivec2 size) {
    View v;
    Camera* camera = RenderWorld::of(engine).activeCamera();
    // A zero height would divide by zero in the aspect ratio, so an empty target returns before
    // valid is set, as does a missing camera.
    if (!camera || size.x <= 0 || size.y <= 0) return v;
    const Transform& t = camera->gameObject().transform();
    v.position = t.position();
    v.forward = t.forward();
    v.view = glm::lookAtLH(v.position, v.position + v.forward, t.up());
    // The clip planes are kept apart and in front of the eye: a near plane of zero, or a far plane
    // equal to it, would make the projection degenerate.
    const float nearClip = std::max(camera->nearClipPlane, 0.01f);
    v.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(camera->fieldOfView, 1.f, 179.f)),
                                         static_cast<float>(size.x) / static_cast<float>(size.y), nearClip,
                                         std::max(camera->farClipPlane, nearClip + 0.1f));
    v.valid = true;
    return v;
}

SceneRenderer::SceneRenderer(Engine& engine)
    : engine_(engine),
      meshes_(engine.content().root(), engine.log()),
      textures_(engine.content().root(), engine.log()),
      lit_("lit", shaders::kLitVertex, shaders::kLitFragment.c_str()),
      terrain_("terrain", shaders::kLitVertex, shaders::kTerrainFragment.c_str()),
      depth_("depth", shaders::kDepthVertex, shaders::kDepthFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      emptyVao_(makeVertexArray()),
      instances_(makeBuffer()),
      terrains_(engine.log()),
      staticProps_(std::make_unique<StaticProps>()) {
    // A software rasteriser filters anisotropically at a cost many times that of the rest of
    // the frame: there it stays off whatever the quality level asks. It also shades every
    // sample of a multisampled target (three times the frame at 8 samples), so there the
    // view's edges are smoothed after drawing instead.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which counts as hardware here. The two names are Mesa's
    // software rasterisers.
    softwareRenderer_ = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    if (softwareRenderer_) engine.log().info("software renderer: anisotropic filtering stays off, edges are smoothed after drawing");
}

SceneRenderer::~SceneRenderer() = default;

// Brings the depth texture and its framebuffer to the asked size. The same size again costs
// nothing, and zero frees both, which is how shadows being switched off gives the memory back.
void SceneRenderer::ensureShadowMap(int size) {
    if (size == shadowSize_) return;
    shadowSize_ = size;
    shadowFbo_.reset();
    shadowMap_.reset();
    if (size <= 0) return;
    shadowMap_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes against the stored
    // one, and the linear filter above then blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
    // The framebuffer has no colour attachment, so colour drawing and reading are turned off; some
    // drivers would otherwise call it incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

// Gives each pair of material key and model part a slot, and hands StaticProps one item per part
// with its slot. Matrices and enabled flags are read here and not again until the revision
// changes, so a static object moved without such a change is still drawn at its old place.
void SceneRenderer::fileStaticProps(const std::vector<MeshRenderer*>& renderers) {
    staticRevision_ = RenderWorld::of(engine_).staticMeshes.revision();
    staticSlots_.clear();
    std::map<std::pair<MaterialKey, int>, int> slots;
    auto slotOf = [&](const MeshRenderer& r, int part) {
        // The slot number is the index its entry is about to get in staticSlots_, so the push
        // below must follow directly. The entry keeps a pointer to the renderer, which has to
        // outlive the filing.
        auto [it, added] = slots.try_emplace({materialKey(r), part}, static_cast<int>(staticSlots_.size()));
        if (added) staticSlots_.push_back({&r, part, r.castShadows && !r.material.unlit});
        return it->second;
    };
    std::vector<StaticProps::Item> items;
    items.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->enabled()) continue;
        const glm::mat4 model = worldMatrix(r->gameObject());
        // The culling sphere is centred on the object's origin, not on the middle of its mesh.
        const glm::vec3 centre(model[3]);
        if (isModelName(r->mesh)) {
            const GpuModel& gpu = meshes_.model(r->mesh);
            const float radius = gpu.radius * largestScale(model);
            // Each part carries the whole model's matrix and radius, so the parts of a model are
            // judged alike.
            for (std::size_t i = 0; i < gpu.parts.size(); ++i)
                items.push_back({slotOf(*r, static_cast<int>(i)), model, centre, radius});
        } else {
            // Part -1 marks a plain mesh, as in the batch keys of draw().
            items.push_back({slotOf(*r, -1), model, centre, meshes_.get(r->mesh).radius * largestScale(model)});
        }
    }
    staticProps_->build(items);
}

void SceneRenderer::drawShadowMap(const std::vector<Batch>& batches, const glm::mat4& lightViewProj, int size, FrameStats& stats) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_.get());
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depths slightly away from the light, so a lit surface does not shadow
    // itself through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    depth_.use();
    depth_.set("uViewProj", lightViewProj);
    // The matrices are read from the instance buffer, so draw() has to upload it before this pass.
    // Textures are not bound: only depth is written.
    for (const Batch& b : batches) {
        if (b.shadowModels.empty()) continue;
        meshes_.bindInstances(*b.mesh, instances_.get(), b.shadowOffset);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.shadowModels.size()));
        ++stats.drawCalls;
    }
    stats.drawCalls += terrains_.drawShadowCasters();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Returns the frame's counts. Without a valid view it still clears the target to black, but draws
// nothing and leaves the particles unmoved.
FrameStats SceneRenderer::draw(glm::ivec2 size, const QualityLevel& quality) {
    FrameStats stats;
    RenderWorld& world = RenderWorld::of(engine_);
    const View view = viewOf(engine_, size);
    const Skybox* sky = world.activeSky();
    const SkyMaterial defaults;
    const SkyMaterial& s = sky ? sky->material : defaults;

    // The sun: the first directional light, else straight-ish down.
    const Light* sun = nullptr;
    std::vector<const Light*> points;
    // Any enabled light whose kind is not "point" can be the sun; the first one found is used and
    // later ones are ignored.
    for (const Light* l : world.lights.items()) {
        if (!l->enabled()) continue;
        if (l->kind == "point") points.push_back(l);
        else if (!sun) sun = l;
    }
    // A light's forward is the way its rays travel, so the direction to the sun is its opposite.
    const glm::vec3 toSun = sun ? -sun->gameObject().transform().forward() : glm::normalize(glm::vec3(0.3f, 1.f, 0.2f));
    const glm::vec3 sunColor = sun ? linear(sun->color) * sun->intensity : glm::vec3(1.f);

    glViewport(0, 0, size.x, size.y);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!view.valid) return stats;
    const glm::mat4 viewProj = view.projection * view.view;

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets the sky pass at the far plane, where its depth equals the cleared value.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    // Shadow volume: a box around the part of the world in front of the camera.
    // A software rasteriser pays for every texel of the shadow map each frame (a 4096 map is a
    // third of the High frame there); it draws at most 2048 over the same reach.
    const int shadowMapSize = softwareRenderer_ ? std::min(quality.shadowMapSize, kSoftwareShadowMapSize) : quality.shadowMapSize;
    const bool shadows = shadowMapSize > 0 && sun && sun->shadows;
    ensureShadowMap(shadows ? shadowMapSize : 0);
    glm::mat4 lightViewProj(1.f);
    const float kShadowReach = std::max(quality.shadowDistance, 10.f); // metres around the view that cast shadows
    if (shadows) {
        // The box is centred ahead of the camera, so that more of it lies in view than behind:
        // with a reach of 100 the centre is 45 in front.
        glm::vec3 focus = view.position + view.forward * (kShadowReach * 0.45f);
        // With the sun nearly overhead the usual up vector would be parallel to the view direction
        // and the look-at matrix would break down, so Z takes its place.
        const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Placed at the world's origin and not at the camera, so this matrix changes with the sun
        // alone and the texel grid used for snapping stays fixed in the world.
        glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.f), -toSun, up);
        // Snap the focus to whole shadow texels so shadow edges do not crawl as the camera moves.
        const float texel = 2.f * kShadowReach / static_cast<float>(shadowMapSize);
        // With a reach of 100 and a 2048 map a texel is 200 / 2048, about 0.098. A focus at x =
        // 12.34 lies 126.4 texels along and snaps to 126 of them, about 12.30.
        glm::vec4 f = lightView * glm::vec4(focus, 1.f);
        f.x = std::floor(f.x / texel) * texel;
        f.y = std::floor(f.y / texel) * texel;
        // The depth range runs 400 to either side of the focus, so tall or distant things towards
        // the sun still cast into the box.
        const glm::mat4 projection = glm::orthoLH_NO(f.x - kShadowReach, f.x + kShadowReach, f.y - kShadowReach, f.y + kShadowReach,
                                                     f.z - 400.f, f.z + 400.f);
        lightViewProj = projection * lightView;
    }

    // Batches of instances by mesh and material.
    const Frustum frustum(viewProj);
    // Built from the identity matrix when there are no shadows, so each test against it is guarded
    // by the shadows flag.
    const Frustum shadowFrustum(lightViewProj);
    // Has to be a container whose elements stay put, as std::map's do: slotBatches below keeps
    // pointers to batches while more are being inserted.
    std::map<std::pair<MaterialKey, int>, Batch> byKey; // part -1: a plain mesh
    auto batchFor = [&](const MeshRenderer& r, MaterialKey key, int part) -> Batch& {
        Batch& b = byKey[{std::move(key), part}];
        if (!b.first) {
            b.first = &r;
            if (part < 0) {
                b.mesh = &meshes_.get(r.mesh);
            } else {
                const GpuModel& gpu = meshes_.model(r.mesh);
                b.mesh = gpu.parts[static_cast<std::size_t>(part)].mesh.get();
                b.part = &gpu.parts[static_cast<std::size_t>(part)];
            }
            // Larger than any real distance, so the first instance seen sets it through the
            // minimum.
            b.distance = 1e30f;
        }
        return b;
    };
    // Compared squared to save a root. Adding the squared radius keeps large things a little
    // longer: with a draw distance of 300 and a radius of 40 the limit is about 302.7.
    const float reach2 = quality.drawDistance * quality.drawDistance;
    // Must come before slotBatches is sized, since filing replaces the slots.
    if (world.staticMeshes.revision() != staticRevision_) fileStaticProps(world.staticMeshes.items());
    // Remembers each slot's batch for this frame, so the long material key is built and looked up
    // once per slot and not once per cell.
    std::vector<Batch*> slotBatches(staticSlots_.size(), nullptr);
    // The search reaches past the draw distance when the shadow box is larger, because a caster
    // too far to be drawn may still throw a shadow into view.
    staticProps_->forEachNear(view.position, std::max(quality.drawDistance, 2.f * kShadowReach), [&](const StaticProps::Cell& cell) {
        const glm::vec3 center = (cell.low + cell.high) * 0.5f;
        const float radius = glm::length(cell.high - cell.low) * 0.5f;
        const glm::vec3 d = center - view.position;
        // A cell is judged as a whole, by the sphere around its box: its instances are all drawn
        // or all left out, without a test for each.
        const bool seen = glm::dot(d, d) <= reach2 + radius * radius && frustum.sees(center, radius);
        const bool casts = shadows && shadowFrustum.sees(center, radius);
        for (const StaticProps::Group& g : cell.groups) {
            const StaticSlot& slot = staticSlots_[static_cast<std::size_t>(g.slot)];
            if (!seen && !(casts && slot.casts)) {
                stats.culled += static_cast<int>(g.models.size());
                continue;
            }
            Batch*& b = slotBatches[static_cast<std::size_t>(g.slot)];
            if (!b) b = &batchFor(*slot.first, materialKey(*slot.first), slot.part);
            if (seen) {
                b->models.insert(b->models.end(), g.models.begin(), g.models.end());
                // The distance to the near side of the cell's sphere, or zero when the camera is
                // inside it.
                b->distance = std::min(b->distance, std::max(0.f, glm::length(d) - radius));
            } else {
                stats.culled += static_cast<int>(g.models.size());
            }
            // Independent of being seen: something behind the camera can cast a shadow in front of
            // it.
            if (casts && slot.casts) b->shadowModels.insert(b->shadowModels.end(), g.models.begin(), g.models.end());
        }
    });
    for (const MeshRenderer* r : world.meshes.items()) {
        if (!r->enabled()) continue;
        const glm::mat4 model = worldMatrix(r->gameObject());
        const glm::vec3 center(model[3]);
        if (isModelName(r->mesh)) {
            const GpuModel& gpu = meshes_.model(r->mesh);
            const float radius = gpu.radius * largestScale(model);
            const glm::vec3 d = center - view.position;
            const bool seen = glm::dot(d, d) <= reach2 + radius * radius && frustum.sees(center, radius);
            const bool casts = shadows && r->castShadows && !r->material.unlit && shadowFrustum.sees(center, radius);
            if (!seen) ++stats.culled;
            const auto key = materialKey(*r);
            for (std::size_t i = 0; i < gpu.parts.size(); ++i) {
                // Static and other renderers with the same key meet in the same batch, as both go
                // through byKey.
                Batch& b = byKey[{key, static_cast<int>(i)}];
                if (!b.first) {
                    b.first = r;
                    b.mesh = gpu.parts[i].mesh.get();
                    b.part = &gpu.parts[i];
                    b.distance = 1e30f;
                }
                if (seen) {
                    b.models.push_back(model);
                    b.distance = std::min(b.distance, glm::length(d));
                }
                if (casts) b.shadowModels.push_back(model);
            }
            continue;
        }
        // The batch is fetched before the culling test because the radius comes from its mesh. It
        // may thus end up without instances; both passes skip such batches.
        Batch& b = byKey[{materialKey(*r), -1}];
        if (!b.first) {
            b.first = r;
            b.mesh = &meshes_.get(r->mesh);
            b.distance = 1e30f;
        }
        const float radius = b.mesh->radius * largestScale(model);
        const glm::vec3 d = center - view.position;
        const bool near = glm::dot(d, d) <= reach2 + radius * radius;
        if (near && frustum.sees(center, radius)) {
            b.models.push_back(model);
            b.distance = std::min(b.distance, glm::length(d));
        } else {
            // Counts what the main pass leaves out; the same renderer may still be added as a
            // shadow caster below.
            ++stats.culled;
        }
        if (shadows && r->castShadows && !r->material.unlit && shadowFrustum.sees(center, radius)) b.shadowModels.push_back(model);
    }
    std::vector<Batch> batches;
    batches.reserve(byKey.size());
    std::size_t total = 0;
    for (auto& [key, b] : byKey) {
        total += b.models.size() + b.shadowModels.size();
        // Moved into a vector because a map cannot be sorted by distance. The batches in byKey,
        // and the pointers in slotBatches, must not be used after this.
        batches.push_back(std::move(b));
    }
    // Comes before the shadow pass and the main pass, which both draw from terrains_, and is given
    // the shadow frustum only when shadows are on.
    stats.culled += terrains_.prepare(world.terrains.items(), view.position, frustum, shadows ? &shadowFrustum : nullptr);
    std::vector<glm::mat4> all;
    all.reserve(total);
    for (Batch& b : batches) {
        // Each batch puts its visible matrices first and its shadow ones after. At 64 bytes a
        // matrix, a first batch of 3 visible and 2 casting instances has offsets 0 and 192, and
        // the next batch starts at 320. The offsets travel with the batch, so the sort below does
        // not disturb them.
        b.offset = all.size() * sizeof(glm::mat4);
        all.insert(all.end(), b.models.begin(), b.models.end());
        b.shadowOffset = all.size() * sizeof(glm::mat4);
        all.insert(all.end(), b.shadowModels.begin(), b.shadowModels.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    // The whole store is specified anew each frame, which lets the driver hand out fresh memory
    // while the last frame's is still being read.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(glm::mat4)), all.data(), GL_STREAM_DRAW);

    if (shadows) drawShadowMap(batches, lightViewProj, shadowMapSize, stats);

    // Opaque batches first, then see-through ones from far to near.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        const bool ta = transparent(a), tb = transparent(b);
        if (ta != tb) return !ta;
        // Opaque batches compare equal, so the stable sort leaves them in key order. The drawing
        // loop relies on the two kinds not being mixed: it switches to blending once.
        return ta && a.distance > b.distance;
    });
    // Nearest first, so when there are more than eight the farthest are dropped. Range and
    // intensity play no part in the choice.
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return glm::length(a->gameObject().transform().position() - view.position) <
               glm::length(b->gameObject().transform().position() - view.position);
    });
    const int pointCount = std::min(static_cast<int>(points.size()), kMostPointLights);

    textures_.setAnisotropy(softwareRenderer_ ? 1.f : quality.anisotropy);
    // The shadow map stays on unit 1 for the main pass; unit 0 is made active again for the
    // textures that change with each batch.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.get() : 0);
    glActiveTexture(GL_TEXTURE0);
    // Uniforms belong to a program, so the mesh and terrain shaders each need their own copy of
    // these values. The direct glUniform calls below depend on the program being in use.
    auto setLighting = [&](const ShaderProgram& program) {
        program.use();
        program.set("uViewProj", viewProj);
        program.set("uLightViewProj", lightViewProj);
        program.set("uSunDirection", toSun);
        program.set("uSunColor", sunColor);
        program.set("uAmbient", linear(s.ambientColor));
        program.set("uCamera", view.position);
        program.set("uFogColor", linear(s.horizonColor));
        program.set("uFogDistance", std::max(s.fogDistance, 1.f));
        program.set("uZenith", linear(s.zenithColor));
        program.set("uShadowMap", 1);
        program.set("uShadowTexel", shadows ? 1.f / static_cast<float>(shadowMapSize) : 0.f);
        program.set("uShadows", shadows ? 1 : 0);
        program.set("uPointCount", pointCount);
        for (int i = 0; i < pointCount; ++i) {
            const std::string n = std::to_string(i);
            glUniform3fv(program.uniform(("uPointPosition[" + n + "]").c_str()), 1, &points[i]->gameObject().transform().position()[0]);
            const glm::vec3 c = linear(points[i]->color) * points[i]->intensity;
            glUniform3fv(program.uniform(("uPointColor[" + n + "]").c_str()), 1, &c[0]);
            glUniform1f(program.uniform(("uPointRange[" + n + "]").c_str()), std::max(points[i]->range, 0.1f));
        }
    };

    // A lambda because it runs at one of two points: when the first see-through batch comes up, or
    // after the loop if there was none.
    auto drawTerrainAndSky = [&] {
        setLighting(terrain_);
        terrain_.set("uTiling", glm::vec2(1.f));
        terrain_.set("uOffset", glm::vec2(0.f));
        glDepthFunc(GL_LESS);
        stats.drawCalls += terrains_.draw(terrain_, textures_);
        glDepthFunc(GL_LEQUAL);
        // The sky lies on the far plane, behind everything.
        glDepthMask(GL_FALSE);
        sky_.use();
        // Reducing the view to its 3x3 part drops the camera's position, so the sky turns with the
        // camera but does not shift as it moves.
        sky_.set("uInverseViewProj", glm::inverse(view.projection * glm::mat4(glm::mat3(view.view))));
        sky_.set("uZenith", linear(s.zenithColor));
        sky_.set("uHorizon", linear(s.horizonColor));
        sky_.set("uGround", linear(s.groundColor));
        sky_.set("uSunDirection", toSun);
        sky_.set("uSunColor", sunColor);
        sky_.set("uCloudCover", std::clamp(s.cloudCover, 0.f, 1.f));
        sky_.set("uCloudColor", linear(s.cloudColor));
        // Wrapped in double precision before the cast: a float holding a very large time would
        // advance in visible steps.
        sky_.set("uTime", static_cast<float>(std::fmod(engine_.time().time(), 10000.0)));
        // The three vertices have no buffers behind them, but a core profile still wants a vertex
        // array bound to draw.
        glBindVertexArray(emptyVao_.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
    };

    // Every surface is drawn once per pixel where it can be seen, and the costly ones last:
    // opaque meshes first (the road and the bikes cover much of the terrain), then the terrain
    // where nothing nearer was drawn (where it meets a mesh at the same depth the mesh stays,
    // as it would drawn after the terrain), then the sky where nothing was drawn at all, then
    // see-through meshes over it all.
    setLighting(lit_);
    lit_.set("uTexture", 0);
    const float now = static_cast<float>(engine_.time().time());
    bool blending = false;
    for (const Batch& b : batches) {
        if (b.models.empty()) continue;
        const Material& m = b.first->material;
        // Batches without visible instances were skipped above, so the terrain and sky are not
        // drawn early on behalf of a see-through batch that only casts shadows.
        if (transparent(b) != blending) {
            blending = transparent(b);
            if (blending) {
                drawTerrainAndSky();
                // The sky's program was left in use, and the uniforms set below must go to the lit
                // one.
                lit_.use();
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces are still tested against the depth of opaque ones but write
                // none, so they do not cut holes in each other.
                glDepthMask(GL_FALSE);
            }
        }
        GLuint texture = 0;
        if (b.part) {
            const ModelMaterial& pm = b.part->material;
            // Only the colour is converted to linear; alpha is a coverage and is used as it
            // stands.
            glm::vec4 tint = pm.tinted ? glm::vec4(linear(glm::vec3(m.color)), m.color.a) : glm::vec4(1.f);
            tint.a *= b.first->opacity;
            texture = b.part->texture;
            lit_.set("uColor", pm.baseColor * tint);
            lit_.set("uEmission", pm.emission + linear(m.emission));
            lit_.set("uTiling", glm::vec2(1.f));
            lit_.set("uOffset", glm::vec2(0.f));
            lit_.set("uSmoothness", std::clamp(1.f - pm.roughness, 0.f, 1.f));
            lit_.set("uMetallic", std::clamp(pm.metallic, 0.f, 1.f));
        } else {
            texture = m.texture ? textures_.get(m.texture->path) : 0;
            lit_.set("uColor", glm::vec4(linear(glm::vec3(m.color)), m.color.a * b.first->opacity));
            lit_.set("uEmission", linear(m.emission));
            lit_.set("uTiling", m.tiling);
            lit_.set("uOffset", m.textureOffset + m.scroll * now);
            lit_.set("uSmoothness", std::clamp(m.smoothness, 0.f, 1.f));
            lit_.set("uMetallic", 0.f);
        }
        // Zero means no water, so the detail level is shifted by one: level 0 is sent as 1. Water
        // without a texture is drawn as a plain surface.
        lit_.set("uWater", m.water && texture ? quality.waterDetail + 1 : 0);
        lit_.set("uUnlit", m.unlit ? 1 : 0);
        lit_.set("uHasTexture", texture ? 1 : 0);
        // Overrides the value from setLighting() for each batch, so a surface can decline shadows
        // while others receive them.
        lit_.set("uShadows", shadows && b.first->receiveShadows ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        meshes_.bindInstances(*b.mesh, instances_.get(), b.offset);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.models.size()));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.models.size());
    }
    if (!blending) drawTerrainAndSky();
    glDisable(GL_BLEND);
    // Besides later drawing, glClear obeys the depth mask too: left off, it would keep the next
    // frame's depth from being cleared.
    glDepthMask(GL_TRUE);

    // Particles come last, as they are blended over the finished scene.
    particles_.update(world, engine_.time().deltaTime(), quality.particleDensity);
    // The first two columns of the inverse view are the camera's right and up in the world, which
    // turn the billboards towards it.
    const glm::mat4 inverseView = glm::inverse(view.view);
    stats.drawCalls += particles_.draw(viewProj, glm::vec3(inverseView[0]), glm::vec3(inverseView[1]));
    stats.particles = particles_.liveParticles();
    glBindVertexArray(0);
    return stats;
}

} // namespace eng::render
