#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/looks/terrain.hpp"

namespace eng {

struct SceneLimits {
    double shortestFixedStep = 0.001; // seconds
    double longestFixedStep = 1.0;
    std::size_t deepestNesting = 200;       // objects inside objects, through template instances too
    std::size_t deepestTemplateChain = 32;  // templates instantiating templates
    std::size_t mostObjects = 100'000;      // per build, counting every object of every instance
    static const SceneLimits standard;
};

// Builds objects from scene or template descriptions, outside the world: no step of any
// component runs here. Any error throws ContentError and leaves nothing behind.
//
// Object description keys: "name" (required), "tag", "layer", "active", "position",
// "rotation" (Euler degrees), "scale", "components", "children", or "template" (a template
// file whose root takes the other keys given). A component is {"type": ..., "enabled": ...,
// <field>: <value>, ...}. Object paths in a scene start at its roots ("/Root/Child"); inside
// a template they start at the template's root, by the name it has in the template file.
class SceneBuilder : private ReadContext {
public:
    SceneBuilder(Engine& engine, std::string file, std::vector<std::string> includeChain = {});
    std::vector<std::shared_ptr<GameObject>> buildScene(const nlohmann::json& scene);
    std::shared_ptr<GameObject> buildTemplate(const Template& stored);

private:
    struct Scope {
        std::vector<std::pair<std::string, GameObject*>> roots; // name as written, object
        std::string file;
    };
    struct PendingFields {
        Component* component;
        const nlohmann::json* description;
        std::string objectPath;
        std::size_t scope;
    };

    std::shared_ptr<GameObject> buildObject(const nlohmann::json& description, const std::string& parentPath,
                                            std::size_t scope, bool isScopeRoot);
    void applyPlacement(GameObject& object, const nlohmann::json& description, const std::string& path,
                        const std::string& file);
    void applyFields();
    ContentError error(const std::string& path, const std::string& field, const std::string& message) const;

    GameObject& findObject(std::string_view path) override;
    TemplateRef loadTemplate(std::string_view path) override;
    AudioClipRef loadClip(std::string_view path) override;
    SpriteRef loadSprite(std::string_view path) override;
    TerrainDataRef loadTerrainData(std::string_view path) override;

    Engine& engine_;
    std::vector<Scope> scopes_;
    std::vector<PendingFields> pending_;
    std::vector<TemplateRef> heldTemplates_; // keeps descriptions alive while pending
    std::vector<std::string> includeChain_; // template files being built, outermost first
    std::size_t currentScope_ = 0;
    std::size_t depth_ = 0;
    std::size_t objectsBuilt_ = 0;
};

} // namespace eng
