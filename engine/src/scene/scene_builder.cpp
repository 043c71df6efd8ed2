/*
 * Turns parsed scene and template JSON into trees of game objects in two passes. buildObject walks
 * the descriptions depth first, creating objects and components and noting each component's JSON
 * in pending_; applyFields then reads the fields, once the whole tree exists and object paths can
 * be resolved. A template instance opens its own entry in scopes_, and currentScope_ picks the one
 * that error and findObject use, so it must be right before either runs. Field readers call back
 * into the builder for objects and content, and their FieldErrors come out as ContentErrors.
 */
#include "scene_builder.hpp"

#include <algorithm>
#include <set>

namespace eng {

namespace {
const std::set<std::string, std::less<>> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                        "scale", "components", "children", "template"};
const std::set<std::string, std::less<>> kInstanceKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                          "scale", "template"};
} // namespace

// Bounds that keep a hostile or mistaken file from hanging the loader or exhausting memory.
const SceneLimits SceneLimits::standard{};

SceneBuilder::SceneBuilder(Engine& engine, std::string file, std::vector<std::string> includeChain)
    : engine_(engine), includeChain_(std::move(includeChain)) {
    includeChain_.push_back(file);
    scopes_.push_back({{}, std::move(file)});
}

ContentError SceneBuilder::error(const std::string& path, const std::string& field, const std::string& message) const {
    return ContentError(scopes_[currentScope_].file, path, field, message);
}

std::vector<std::shared_ptr<GameObject>> SceneBuilder::buildScene(const nlohmann::json& scene) {
    if (!scene.is_object()) throw error("", "", "a scene file holds one JSON object");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "name" && it.key() != "objects" && it.key() != "fixedTimestep")
            throw error("", it.key(), "unknown scene key");
    if (const auto step = scene.find("fixedTimestep"); step != scene.end()) {
        const auto& limits = SceneLimits::standard;
        // The comparisons are negated so that NaN, for which both are false, is refused too; 0.001
        // and 1.0 themselves pass, 0 and 1.5 do not.
        if (!step->is_number() || !(step->get<double>() >= limits.shortestFixedStep) ||
            !(step->get<double>() <= limits.longestFixedStep))
            throw error("", "fixedTimestep",
                        "expected a number of seconds from " + nlohmann::json(limits.shortestFixedStep).dump() + " to " +
                            nlohmann::json(limits.longestFixedStep).dump() + ", got " +
                            (step->is_number() ? step->dump() : jsonKind(*step)));
    }
    const auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) throw error("", "objects", "expected an array of objects");
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& description : *objects) roots.push_back(buildObject(description, "", 0, true));
    applyFields();
    return roots;
}

std::shared_ptr<GameObject> SceneBuilder::buildTemplate(const Template& stored) {
    scopes_[0].file = stored.path;
    auto root = buildObject(stored.object, "", 0, true);
    root->templatePath_ = stored.path;
    applyFields();
    return root;
}

std::shared_ptr<GameObject> SceneBuilder::buildObject(const nlohmann::json& description, const std::string& parentPath,
                                                      std::size_t scope, bool isScopeRoot) {
    const std::size_t savedScope = currentScope_;
    currentScope_ = scope;
    if (!description.is_object()) throw error(parentPath, "", "an object description must be a JSON object");
    const auto& limits = SceneLimits::standard;
    // Tested before Deeper counts this level, so depths 0 to 199 pass and the 201st level throws.
    // A template instance uses two levels, one for its own description and one for the template's
    // root, because the count follows the recursion.
    if (depth_ >= limits.deepestNesting)
        throw error(parentPath, "children", "objects nested more than " + std::to_string(limits.deepestNesting) + " deep");
    if (++objectsBuilt_ > limits.mostObjects)
        throw error(parentPath, "", "more than " + std::to_string(limits.mostObjects) +
                                        " objects, counting those of template instances");
    struct Deeper {
        std::size_t& depth;
        explicit Deeper(std::size_t& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(depth_);
    const auto nameIt = description.find("name");
    if (nameIt == description.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        throw error(parentPath + "/?", "name", "every object needs a non-empty name");
    const std::string name = nameIt->get<std::string>();
    const std::string path = parentPath + "/" + name;

    std::shared_ptr<GameObject> object;
    if (const auto t = description.find("template"); t != description.end()) {
        // An instance can rename, tag and place the template's root, but components and children
        // come from the template file alone.
        for (auto it = description.begin(); it != description.end(); ++it)
            if (!kInstanceKeys.contains(it.key())) throw error(path, it.key(), "a template instance takes no such key");
        if (!t->is_string()) throw error(path, "template", "expected a template file path");
        TemplateRef stored;
        try {
            stored = loadTemplate(t->get<std::string>());
        } catch (const FieldError& e) {
            throw error(path, "template", e.what());
        }
        // pending_ will hold pointers into this template's JSON until applyFields has run, so the
        // template must stay alive that long.
        heldTemplates_.push_back(stored);
        // Scopes are handed on by index, because this push_back may move the elements and leave a
        // reference to an older scope dangling.
        scopes_.push_back({{}, stored->path});
        // Under the new scope the template's object paths start at its own root; the outer parent
        // path still goes in, so that errors show where the instance stands.
        object = buildObject(stored->object, parentPath, scopes_.size() - 1, true);
        currentScope_ = scope;
        // The template's own scope has already listed this root under the name in its file. If
        // that is Door and the instance is called Door1, the template's fields use /Door/Handle,
        // while a scene with the instance as a root uses /Door1/Handle.
        object->setName(name);
        object->templatePath_ = stored->path;
        if (isScopeRoot) scopes_[scope].roots.emplace_back(name, object.get());
    } else {
        for (auto it = description.begin(); it != description.end(); ++it)
            if (!kObjectKeys.contains(it.key())) throw error(path, it.key(), "unknown object key");
        object = std::make_shared<GameObject>(engine_, name);
        if (isScopeRoot) scopes_[scope].roots.emplace_back(name, object.get());
        if (const auto comps = description.find("components"); comps != description.end()) {
            if (!comps->is_array()) throw error(path, "components", "expected an array of components");
            for (const auto& c : *comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw error(path, "components", "each component needs a \"type\"");
                const std::string typeName = c["type"].get<std::string>();
                const TypeInfo* info = engine_.types().find(typeName);
                if (!info || !info->create) throw error(path, typeName, "unknown component type '" + typeName + "'");
                auto component = info->create();
                object->addComponent(component);
                // Both pointers must stay valid until applyFields: the component belongs to the
                // object, the description to the caller's JSON or to a held template.
                pending_.push_back({component.get(), &c, path, scope});
            }
        }
        if (const auto children = description.find("children"); children != description.end()) {
            if (!children->is_array()) throw error(path, "children", "expected an array of objects");
            for (const auto& child : *children) object->attachChild(buildObject(child, path, scope, false));
        }
    }
    // Runs for instances as well, after the template's own values went into the same object: an
    // instance that gives only position keeps the template's rotation and scale.
    applyPlacement(*object, description, path, scopes_[scope].file);
    if (object->name() != name) object->setName(name);
    currentScope_ = savedScope;
    return object;
}

void SceneBuilder::applyPlacement(GameObject& object, const nlohmann::json& d, const std::string& path,
                                  const std::string& file) {
    auto fail = [&](const char* key, const std::string& message) { return ContentError(file, path, key, message); };
    auto vec3 = [&](const char* key, Vec3& out) {
        const auto it = d.find(key);
        if (it == d.end()) return false;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
            throw fail(key, "expected an array of 3 numbers, got " + jsonKind(*it));
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    };
    auto text = [&](const char* key, auto setter) {
        const auto it = d.find(key);
        if (it == d.end()) return;
        if (!it->is_string()) throw fail(key, "expected a text, got " + jsonKind(*it));
        setter(it->get<std::string>());
    };
    Vec3 v;
    if (vec3("position", v)) object.transform().setLocalPosition(v);
    if (vec3("rotation", v)) object.transform().setLocalRotation(fromEulerDegrees(v));
    if (vec3("scale", v)) object.transform().setLocalScale(v);
    text("tag", [&](std::string s) { object.setTag(std::move(s)); });
    text("layer", [&](std::string s) { object.setLayer(std::move(s)); });
    if (const auto it = d.find("active"); it != d.end()) {
        if (!it->is_boolean()) throw fail("active", "expected true or false, got " + jsonKind(*it));
        object.setActive(it->get<bool>());
    }
}

void SceneBuilder::applyFields() {
    for (const auto& p : pending_) {
        // findObject, called from within field->read, searches the roots of this scope, and error
        // names its file, so both need the scope the component was described in.
        currentScope_ = p.scope;
        const TypeInfo& info = p.component->type();
        // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order, not
        // in the order of the file; a reader cannot count on a field written above it.
        for (auto it = p.description->begin(); it != p.description->end(); ++it) {
            const std::string& key = it.key();
            auto fail = [&](const std::string& message) { return error(p.objectPath, info.name + "." + key, message); };
            if (key == "type") continue;
            if (key == "enabled") {
                if (!it->is_boolean()) throw fail("expected true or false, got " + jsonKind(*it));
                // Written straight to the flag, with no enable step; SceneTree looks at it when it
                // activates the component.
                p.component->enabled_ = it->get<bool>();
                continue;
            }
            const FieldInfo* field = info.field(key);
            if (!field) throw fail("unknown field");
            try {
                field->read(static_cast<void*>(p.component), it.value(), *this);
            } catch (const FieldError& e) {
                throw fail(e.what());
            }
        }
    }
    pending_.clear();
}

GameObject& SceneBuilder::findObject(std::string_view path) {
    if (path.empty() || path.front() != '/') throw FieldError("object paths start with '/': '" + std::string(path) + "'");
    std::vector<std::string_view> parts;
    // Splits after the leading slash: /Root/Child gives Root and Child. The loop also runs with
    // start equal to the size, so a lone slash gives one empty part and parts.front() always
    // exists; a trailing slash adds an empty name to look for.
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    GameObject* found = nullptr;
    // Roots go by the name written in the description, since a template's root may have been
    // renamed by its instance. The first match wins.
    for (const auto& [rootName, root] : scopes_[currentScope_].roots)
        if (rootName == parts.front()) {
            found = root;
            break;
        }
    for (std::size_t i = 1; found && i < parts.size(); ++i) found = found->findChild(parts[i]);
    if (!found) throw FieldError("no object at '" + std::string(path) + "'");
    return *found;
}

TemplateRef SceneBuilder::loadTemplate(std::string_view path) {
    TemplateRef stored;
    try {
        stored = engine_.content().loadTemplate(path);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
    // Cycles show up in the nested dry builds, which hand their chain on: with A using B and B
    // using A, the check of B asks for A and finds it here.
    if (std::find(includeChain_.begin(), includeChain_.end(), stored->path) != includeChain_.end())
        throw FieldError("template '" + stored->path + "' includes itself");
    if (includeChain_.size() > SceneLimits::standard.deepestTemplateChain)
        throw FieldError("templates include each other more than " +
                         std::to_string(SceneLimits::standard.deepestTemplateChain) + " deep");
    // A dry build checks the template's own fields once, so that a broken template fails the scene load.
    if (!engine_.content().isValidated(stored->path)) {
        auto chain = includeChain_;
        chain.push_back(stored->path);
        // Outside the try above, so an error in the template keeps naming the template's own file
        // and paths. The tree it builds is thrown away.
        SceneBuilder check(engine_, stored->path, std::move(chain));
        check.depth_ = depth_; // the check runs on this build's stack
        check.buildTemplate(*stored);
        // Reached only when the check did not throw, so a broken template is checked again the
        // next time it is asked for.
        engine_.content().markValidated(stored->path);
    }
    return stored;
}

// Content errors become FieldError here and in the two loaders below, the type applyFields catches
// to add the object path and field name.
AudioClipRef SceneBuilder::loadClip(std::string_view path) {
    try {
        return engine_.content().loadClip(path);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

TerrainDataRef SceneBuilder::loadTerrainData(std::string_view path) {
    try {
        return engine_.content().loadTerrainData(path);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

SpriteRef SceneBuilder::loadSprite(std::string_view path) {
    try {
        return engine_.content().loadSprite(path);
    } catch (const ContentError& e) {
        throw FieldError(e.what());
    }
}

} // namespace eng
