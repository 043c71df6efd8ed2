/*
 * On start one index is drawn, and it picks the terrain paint, the scenery and the sky together,
 * so the three lists must be kept in the same order. The terrain is built first, then the scenery
 * is placed, and the sky is set last; a missing sky or camera therefore leaves the ground and
 * scenery in place.
 */
#include "play/ChangeEnviroment.hpp"

#include <random>

#include "engine/scene/content.hpp"
#include "engine/engine.hpp"
#include "engine/physics/terrain_collider.hpp"

ChangeEnviroment* ChangeEnviroment::Instance = nullptr;

void ChangeEnviroment::start() {
    Instance = this;
    if (TerrainTextures.empty()) return reportMissing("TerrainTextures");
    // The distribution includes both bounds, hence the minus one: three sets give 0, 1 or 2. The
    // empty list has to be turned away before this, as its upper bound would be -1.
    selectedtexture = std::uniform_int_distribution<int>(0, static_cast<int>(TerrainTextures.size()) - 1)(engine().random());
    CreateTerrain();
    PlaceScenery();
    if (selectedtexture >= static_cast<int>(skyboxes.size())) return reportMissing("skyboxes element");
    if (!require(camera, "camera")) return;
    auto* sky = camera->getComponent<eng::Skybox>();
    if (!sky) return reportMissing("camera Skybox");
    sky->material = skyboxes[selectedtexture];
}

void ChangeEnviroment::onDestroy() {
    // Cleared only while it still points here, so an object that has since taken over the static
    // pointer keeps it.
    if (Instance == this) Instance = nullptr;
}

void ChangeEnviroment::PlaceScenery() {
    // Scenery is optional, so a short list or an empty name ends quietly without a report.
    if (selectedtexture >= static_cast<int>(lookScenery.size()) || lookScenery[selectedtexture].empty()) return;
    if (!require(sceneryParent, "sceneryParent")) return;
    const eng::TemplateRef scenery = engine().content().loadTemplate(lookScenery[selectedtexture]);
    const eng::Transform& at = sceneryParent->transform();
    engine().instantiate(*scenery, at.position(), at.rotation(), sceneryParent.get());
}

void ChangeEnviroment::CreateTerrain() {
    // This can also be called by name and selectedtexture is a registered field, so the index is
    // checked again, below zero included.
    if (selectedtexture < 0 || selectedtexture >= static_cast<int>(TerrainTextures.size()))
        return reportMissing("TerrainTextures element");
    if (!require(terraindata, "terraindata")) return;
    std::vector<eng::TerrainLayer> layers;
    for (const auto& texture : TerrainTextures[selectedtexture].Textures)
        layers.push_back({texture, kTileSize, kTileSize});
    // The paint replaces the layers in the terrain data itself, before the new terrain and its
    // collider are given that data.
    terraindata->layers = std::move(layers);

    // A terrain object as the host makes one from data: drawn and solid, on the placeholder's
    // layer so that the wheels' ground rays find it.
    eng::GameObject& built = engine().createObject("Terrain");
    // The placeholder is optional up to here: without it the terrain is still built, on a new
    // object's own layer and position, and the last line reports what was missing.
    if (terrainTransform) {
        built.setLayer(terrainTransform->gameObject().layer());
        built.transform().setPosition(terrainTransform->transform().position());
    }
    auto& made = built.addComponent<eng::Terrain>();
    made.terrainData = terraindata;
    terrain = &made;
    // The collider shares the drawn terrain's data, so the wheels meet the ground that is seen.
    built.addComponent<eng::TerrainCollider>().setTerrainData(terraindata);
    if (!require(terrainTransform, "terrainTransform")) return;
}

void ChangeEnviroment::reflect(eng::TypeRegistry& types) {
    types.add<ChangeEnviroment>("ChangeEnviroment")
        .field("TerrainTextures", &ChangeEnviroment::TerrainTextures)
        .field("skyboxes", &ChangeEnviroment::skyboxes)
        .field("terraindata", &ChangeEnviroment::terraindata)
        .field("terrainTransform", &ChangeEnviroment::terrainTransform)
        .field("camera", &ChangeEnviroment::camera)
        .field("lookScenery", &ChangeEnviroment::lookScenery)
        .field("sceneryParent", &ChangeEnviroment::sceneryParent)
        .field("selectedtexture", &ChangeEnviroment::selectedtexture)
        .field("terrain", &ChangeEnviroment::terrain)
        .op("CreateTerrain", &ChangeEnviroment::CreateTerrain);
}
