#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/looks/render_world.hpp"
#include "engine/base/math.hpp"

namespace eng {

// A light of the scene. "directional" is the sun: it shines along its object's forward
// axis and casts the one shadow (when the quality level has shadows); "point" lights light
// what is within `range` metres of the object (effects: nitro, jets).
class Light : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string kind = "directional"; // "directional" or "point"
    Vec3 color{1.f, 0.96f, 0.88f};     // sRGB
    float intensity = 1.f;
    float range = 10.f;                // metres, point lights only
    bool shadows = true;               // directional light only

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<Light> entry_;
};

} // namespace eng
