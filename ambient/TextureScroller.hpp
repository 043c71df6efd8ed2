#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"
#include "engine/looks/mesh_renderer.hpp"
#include "engine/scene/type_registry.hpp"

// Moves the main texture of its object's renderer with the game time: the offset is
// direction × t × `scrollSpeed`, t the game seconds since the start, so that every scroller of
// one speed stays in step and all stand still while time is frozen.
class TextureScroller : public eng::Component {
public:
    float scrollSpeed = 0.5f;                  // texture offset units per second
    eng::ComponentRef<eng::MeshRenderer> rend; // the object's renderer, taken at start

    void start() override;
    void update() override;

protected:
    explicit TextureScroller(eng::Vec2 direction) : direction_(direction) {}

    template <class T> static void reflectAs(eng::TypeRegistry& types, const char* name) {
        types.add<T>(name)
            .field("scrollSpeed", static_cast<float T::*>(&TextureScroller::scrollSpeed))
            .field("rend", static_cast<eng::ComponentRef<eng::MeshRenderer> T::*>(&TextureScroller::rend));
    }

private:
    eng::Vec2 direction_;
};
