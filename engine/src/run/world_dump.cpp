/*
 * Describes the engine's state as one JSON document. dumpWorld() collects objects, texts, log,
 * events, preferences and services, dumpText() turns the result into text, and writeDumpFile()
 * stores that. Scenery decides which objects are folded into one above them. Services are only
 * looked up, not created, so a dump does not install any; a missing one shows as an empty list or
 * null.
 */
#include "engine/run/world_dump.hpp"

#include "engine/ads/ads_sdk.hpp"
#include "engine/platform/atomic_file.hpp"
#include "engine/analytics/analytics.hpp"
#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/toasts.hpp"
#include "engine/ui/ui.hpp"

#include <unordered_map>

namespace eng {

namespace {
nlohmann::json vec(Vec3 v) { return {v.x, v.y, v.z}; }

nlohmann::json prefsJson(const PreferenceStore& store) {
    // Starting from object() makes an empty store come out as {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : store.entries())
        std::visit([&](const auto& value) { out[entry.key] = value; }, entry.value);
    return out;
}

nlohmann::json componentJson(const Component& c) {
    nlohmann::json fields = nlohmann::json::object();
    // Fields come from the type's own description, so a newly described field appears in the dump
    // without a change here.
    for (const auto& f : c.type().fields) fields[f.name] = f.write(static_cast<const void*>(&c));
    return {{"type", c.typeName()}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}
nlohmann::json toastsJson(const Engine& engine) {
    nlohmann::json out = nlohmann::json::array();
    if (const auto* toasts = engine.service<Toasts>())
        for (const auto& t : toasts->all())
            out.push_back({{"text", t.text}, {"shownAt", t.shownAt}, {"seconds", t.seconds},
                           {"visible", t.visibleAt(engine.time().realtime())}});
    return out;
}

// What the ads put on the screen: banners and a full-screen ad.
nlohmann::json adsJson(const Engine& engine) {
    const auto* sdk = engine.service<ads::AdsSdk>();
    // Here null means that there is no ads service; with a service but no full-screen ad, only
    // "overlay" is null.
    if (!sdk) return nullptr;
    nlohmann::json banners = nlohmann::json::array();
    for (const auto& b : sdk->banners())
        banners.push_back({{"unitId", b.unitId}, {"size", b.size.describe()}, {"position", ads::toString(b.position)},
                           {"visible", b.visible}});
    nlohmann::json overlay = nullptr;
    if (const auto shown = sdk->overlay())
        overlay = {{"kind", ads::toString(shown->kind)}, {"unitId", shown->unitId}, {"caption", shown->caption()},
                   {"secondsLeft", shown->secondsLeft()}, {"closable", shown->closable}};
    return {{"banners", std::move(banners)}, {"overlay", std::move(overlay)}};
}
// Scenery: an object that carries, with everything under it, nothing but looks that stand still
// and solid colliders (at least one such look). It is written alone, with the count of the
// objects under it, so that a dump of a dressed map holds the game's state rather than its trees.
class Scenery {
public:
    bool is(const GameObject& o) { return still(o) == kScenery; }
    // Counts all descendants, not just the children: two children with three children each give 8.
    std::size_t objectsUnder(const GameObject& o) const {
        std::size_t n = 0;
        for (const auto& child : o.children()) n += 1 + objectsUnder(*child);
        return n;
    }
    // Whether a scenery object above this one is written in its place.
    bool folded(const GameObject& o) {
        // The search starts at the parent, so the topmost scenery object is not folded itself and
        // stands for all below it.
        for (const GameObject* up = o.parent(); up; up = up->parent())
            if (is(*up)) return true;
        return false;
    }

private:
    enum Kind { kMoving, kBare, kScenery }; // kBare: still but no look of its own or below
    // Classifies an object together with its whole subtree. One moving part anywhere below makes
    // every object above it moving; otherwise a static look anywhere makes it scenery, and solid
    // colliders alone leave it bare. A bare collider under an object with a static mesh is thus
    // folded, while a single script deep in the subtree keeps all its ancestors written out.
    Kind still(const GameObject& o) {
        if (auto found = known_.find(&o); found != known_.end()) return found->second;
        Kind kind = kBare;
        for (const auto& c : o.components()) {
            if (const auto* look = dynamic_cast<const MeshRenderer*>(c.get()); look && look->isStatic) {
                kind = kScenery;
            } else if (const auto* collider = dynamic_cast<const Collider*>(c.get()); !collider || collider->isTrigger()) {
                // Reached by trigger colliders and by everything that is neither a collider nor a
                // static mesh, including meshes not marked static.
                kind = kMoving;
                break;
            }
        }
        for (const auto& child : o.children()) {
            if (kind == kMoving) break;
            const Kind below = still(*child);
            if (below == kMoving) kind = kMoving;
            else if (below == kScenery) kind = kScenery;
        }
        return known_[&o] = kind;
    }
    // Remembers results because folded() asks about the same ancestors for object after object.
    // The entries are plain addresses with the kind found at the time, so a Scenery must not be
    // used beyond one dump.
    std::unordered_map<const GameObject*, Kind> known_;
};

} // namespace

nlohmann::json dumpWorld(Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::object();
    Scenery scenery;
    engine.forEachObject([&](GameObject& o) {
        if (scenery.folded(o)) return;
        nlohmann::json components = nlohmann::json::array();
        for (const auto& c : o.components()) {
            components.push_back(componentJson(*c));
            // Keyed by path: when several texts share one, the last visited stays.
            if (const auto* text = dynamic_cast<const Text*>(c.get())) texts[o.path()] = text->text;
        }
        objects.push_back({{"path", o.path()},
                           {"active", o.activeSelf()},
                           {"activeInHierarchy", o.activeInHierarchy()},
                           {"tag", o.tag()},
                           {"template", o.templatePath()},
                           {"layer", o.layer()},
                           {"position", vec(o.transform().position())},
                           {"rotation", vec(o.transform().eulerAngles())},
                           {"components", std::move(components)}});
        if (scenery.is(o)) objects.back()["scenery"] = scenery.objectsUnder(o); // the objects left out under it
    });
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : engine.log().lines()) log.push_back({{"level", toString(line.level)}, {"message", line.message}});
    nlohmann::json analytics = nlohmann::json::array();
    // Writing and parsing each event again replaces invalid UTF-8, so the document holds only text
    // that can be written.
    if (const auto* service = engine.service<Analytics>())
        for (const auto& event : service->events())
            analytics.push_back(nlohmann::json::parse(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    return {{"scene", engine.activeSceneName()},
            {"frame", engine.time().frameCount()},
            {"gameTime", engine.time().time()},
            {"realTime", engine.time().realtime()},
            {"timeScale", engine.time().timeScale()},
            {"listenerVolume", engine.listenerVolume()},
            {"quality", {{"level", engine.quality().level()}, {"name", engine.quality().current().name}}},
            {"quitRequested", engine.application().quitRequested()},
            {"openedURLs", engine.application().openedURLs()},
            {"prefs", prefsJson(engine.prefs())},
            {"objects", std::move(objects)},
            {"texts", std::move(texts)},
            {"log", std::move(log)},
            {"analytics", std::move(analytics)},
            {"toasts", toastsJson(engine)},
            {"ads", adsJson(engine)}};
}

std::string dumpText(Engine& engine, int indent) {
    // Invalid UTF-8, for instance in a log line, is replaced; the default handling would throw and
    // lose the whole dump.
    return dumpWorld(engine).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string writeDumpFile(Engine& engine, const std::filesystem::path& file, int indent) {
    return writeOutputFile(file, dumpText(engine, indent) + "\n");
}

} // namespace eng
