#pragma once

#include "engine/component.hpp"
#include "engine/render_world.hpp"
#include "engine/math.hpp"

namespace eng {

// The scene's sky, drawn behind everything as a gradient from the horizon to the zenith,
// and the ambient light it gives. One per scene (the first active one draws); swapping its
// colours switches the look of the whole scene.
class Sky : public Component {
public:
    Vec3 zenithColor{0.25f, 0.48f, 0.85f};  // sRGB straight up
    Vec3 horizonColor{0.72f, 0.84f, 0.95f}; // sRGB at the horizon
    Vec3 groundColor{0.35f, 0.33f, 0.30f};  // sRGB below the horizon
    Vec3 ambientColor{0.45f, 0.5f, 0.58f};  // sRGB light reaching every surface
    float fogDistance = 900.f;              // metres at which objects fade into the horizon

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Sky> entry_;
};

} // namespace eng
