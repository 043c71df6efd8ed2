#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace eng {

class Camera;
class Canvas;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class Skybox;
class Terrain;

// The components that are active in the scene now, kept by their own activation steps so
// that drawing never walks the whole scene; in the order they became active. Leaving only
// marks the item; the list closes its gaps once, the next time it is read, so a scene
// switching off many items at once costs one pass rather than one per item.
template <class T> class ActiveSet {
public:
    void add(T* item) {
        if (leaving_.contains(item)) closeGaps(); // back again: it moves to the end
        items_.push_back(item);
    }
    void remove(T* item) { leaving_.insert(item); }
    const std::vector<T*>& items() const {
        if (!leaving_.empty()) closeGaps();
        return items_;
    }

private:
    void closeGaps() const {
        std::erase_if(items_, [this](T* item) { return leaving_.contains(item); });
        leaving_.clear();
    }
    mutable std::vector<T*> items_;
    mutable std::unordered_set<T*> leaving_;
};

// Keeps a component in one ActiveSet while it is active and enabled.
template <class T> class SetEntry {
public:
    SetEntry() = default;
    SetEntry(const SetEntry&) = delete;
    SetEntry& operator=(const SetEntry&) = delete;
    ~SetEntry() { leave(); }
    void join(ActiveSet<T>& set, T* item) {
        leave();
        set_ = &set;
        item_ = item;
        set.add(item);
    }
    void leave() {
        if (set_) set_->remove(item_);
        set_ = nullptr;
    }

private:
    ActiveSet<T>* set_ = nullptr;
    T* item_ = nullptr;
};

// What the window draws: one per engine, made on first use (headless runs have one too, so
// the components need not know whether anything draws them).
class RenderWorld {
public:
    static RenderWorld& of(Engine& engine);

    ActiveSet<MeshRenderer> meshes;
    ActiveSet<Light> lights;
    ActiveSet<ParticleSystem> particles;
    ActiveSet<Camera> cameras;
    ActiveSet<Skybox> skies;
    ActiveSet<Canvas> canvases;
    ActiveSet<Terrain> terrains;

    // The camera that draws: the one that became active last (a cut-scene camera over the
    // main one), or null.
    Camera* activeCamera() const;
    Skybox* activeSky() const; // likewise
};

} // namespace eng
