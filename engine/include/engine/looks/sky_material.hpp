#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/base/math.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// How a sky looks: a gradient from the horizon up to the zenith, the colour below the horizon,
// drifting clouds, the ambient light it gives every surface and how far the haze reaches. A plain record that
// scenes list and a camera's Skybox carries.
struct SkyMaterial {
    std::string name;
    Vec3 zenithColor{0.25f, 0.48f, 0.85f};  // sRGB straight up
    Vec3 horizonColor{0.72f, 0.84f, 0.95f}; // sRGB at the horizon, also the colour of the haze
    Vec3 groundColor{0.35f, 0.33f, 0.30f};  // sRGB below the horizon
    Vec3 ambientColor{0.45f, 0.5f, 0.58f};  // sRGB light reaching every surface
    float fogDistance = 900.f;              // metres at which objects fade into the horizon
    float cloudCover = 0.35f;               // share of the sky under clouds, 0..1
    Vec3 cloudColor{1.f, 1.f, 1.f};         // sRGB of the clouds' sunlit tops

    static void describe(RecordFields<SkyMaterial>& r) {
        r.field("name", &SkyMaterial::name);
        r.field("zenithColor", &SkyMaterial::zenithColor);
        r.field("horizonColor", &SkyMaterial::horizonColor);
        r.field("groundColor", &SkyMaterial::groundColor);
        r.field("ambientColor", &SkyMaterial::ambientColor);
        r.field("fogDistance", &SkyMaterial::fogDistance);
        r.field("cloudCover", &SkyMaterial::cloudCover);
        r.field("cloudColor", &SkyMaterial::cloudColor);
    }
};

// The sky drawn behind everything, carried by a camera; one per scene (the one that became
// active last draws). Game code swaps its material to change the look of the whole scene.
class Skybox : public Component {
public:
    static void reflect(TypeRegistry& types);
    SkyMaterial material;

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Skybox> entry_;
};

} // namespace eng
