#pragma once

#include <cstddef>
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
// that drawing never walks the whole scene; in the order they became active.
template <class T> class ActiveSet {
public:
    void add(T* item) { items_.push_back(item); }
    void remove(T* item) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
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
