#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/looks/render_world.hpp"
#include "engine/looks/material.hpp"

namespace eng {

// Draws a mesh at its object's placement with a material. The mesh is a primitive made in
// code, unit-sized and centred on the object ("box", "sphere", "capsule", "cylinder",
// "cone", "plane", "torus", "quad") or a Wavefront OBJ file of the content folder
// ("meshes/wheel.obj"); the object's scale sizes it.
class MeshRenderer : public Component {
public:
    static void reflect(TypeRegistry& types);
    std::string mesh = "box";
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    float opacity = 1.f; // below 1 every part is drawn see-through, a model's own colours too (a ghost)
    // Neither it nor its object moves while it is active (scenery): the renderer files its
    // placement once, when it becomes active, and culls it by area with its neighbours.
    bool isStatic = false;

    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<MeshRenderer> entry_;
};

} // namespace eng
