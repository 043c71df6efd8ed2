#pragma once

#include <cstddef>
#include <cstdint>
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

template <class T> class SetEntry;

// The components that are active in the scene now, kept by their own activation steps so
// that drawing never walks the whole scene; in the order they became active. Leaving only
// clears the item's slot; the list closes its gaps once, the next time it is read, so a scene
// switching off many items at once costs one pass rather than one per item, and a walk over
// the items that makes some of them leave still reads every item it started with.
template <class T> class ActiveSet {
public:
    const std::vector<T*>& items() const {
        if (gaps_ > 0) closeGaps();
        return items_;
    }
    // Moves each time an item joins or leaves.
    std::uint64_t revision() const { return revision_; }

private:
    friend class SetEntry<T>;
    void add(SetEntry<T>& entry, T* item) {
        ++revision_;
        entry.index_ = items_.size();
        items_.push_back(item);
        entries_.push_back(&entry);
    }
    void remove(const SetEntry<T>& entry) {
        ++revision_;
        entries_[entry.index_] = nullptr;
        ++gaps_;
    }
    void closeGaps() const {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!entries_[i]) continue;
            items_[kept] = items_[i];
            entries_[kept] = entries_[i];
            entries_[kept]->index_ = kept;
            ++kept;
        }
        items_.resize(kept);
        entries_.resize(kept);
        gaps_ = 0;
    }
    mutable std::vector<T*> items_;
    mutable std::vector<SetEntry<T>*> entries_; // beside items_; null where the item left
    mutable std::size_t gaps_ = 0;
    std::uint64_t revision_ = 0;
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
        set.add(*this, item);
    }
    void leave() {
        if (set_) set_->remove(*this);
        set_ = nullptr;
    }

private:
    friend class ActiveSet<T>;
    ActiveSet<T>* set_ = nullptr;
    std::size_t index_ = 0; // the slot in the set
};

// What the window draws: one per engine, made on first use (headless runs have one too, so
// the components need not know whether anything draws them).
class RenderWorld {
public:
    static RenderWorld& of(Engine& engine);

    ActiveSet<MeshRenderer> meshes;
    ActiveSet<MeshRenderer> staticMeshes; // the renderers that stand still (MeshRenderer::isStatic)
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
