#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/field_codec.hpp"
#include "engine/math.hpp"

namespace eng {

// How a sky looks: a gradient from the horizon up to the zenith, and the colour below the
// horizon. A plain record that scenes list and a camera's Skybox carries.
struct SkyMaterial {
    std::string name;
    Vec3 zenithColor{0.25f, 0.48f, 0.85f};  // sRGB straight up
    Vec3 horizonColor{0.72f, 0.84f, 0.95f}; // sRGB at the horizon
    Vec3 groundColor{0.35f, 0.33f, 0.30f};  // sRGB below the horizon

    static void describe(RecordFields<SkyMaterial>& r) {
        r.field("name", &SkyMaterial::name);
        r.field("zenithColor", &SkyMaterial::zenithColor);
        r.field("horizonColor", &SkyMaterial::horizonColor);
        r.field("groundColor", &SkyMaterial::groundColor);
    }
};

// The sky a camera draws behind everything; game code swaps its material.
class Skybox : public Component {
public:
    SkyMaterial material;
};

} // namespace eng
