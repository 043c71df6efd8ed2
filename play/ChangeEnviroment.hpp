#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/looks/sky_material.hpp"
#include "engine/looks/terrain.hpp"
#include "play/TerrainTexture.hpp"

namespace eng { class TypeRegistry; }

// Gives the scene a look chosen at random at each load: builds a terrain from `terraindata`
// painted with one texture set, where `terrainTransform` stands, and gives `camera` the sky
// of the same index. Where `lookScenery` names a template per texture set, the chosen set's
// scenery is placed under `sceneryParent`; only that one is read.
class ChangeEnviroment : public eng::Component {
public:
    static constexpr float kTileSize = 700.f; // world units per repeat of each paint layer
    static ChangeEnviroment* Instance;

    std::vector<TerrainTexture> TerrainTextures;
    std::vector<eng::SkyMaterial> skyboxes;      // the sky of each texture set, same index
    eng::TerrainDataRef terraindata;
    eng::ComponentRef<eng::Terrain> terrainTransform; // the new terrain takes its position
    eng::ObjectRef camera;                          // carries the Skybox that gets the sky
    std::vector<std::string> lookScenery;           // template of each texture set's scenery, same index; optional
    eng::ObjectRef sceneryParent;                   // where the chosen set's scenery is placed
    int selectedtexture = 0;
    eng::ComponentRef<eng::Terrain> terrain;        // the terrain built by CreateTerrain

    void start() override;
    void onDestroy() override;
    void CreateTerrain();
    void PlaceScenery(); // instantiates the chosen set's scenery template, if it has one
    static void reflect(eng::TypeRegistry& types);
};
