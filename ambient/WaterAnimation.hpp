#pragma once

#include "ambient/TextureScroller.hpp"

// Scrolls water: the texture runs towards -V, offset (0, -t × scrollSpeed).
class WaterAnimation : public TextureScroller {
public:
    WaterAnimation() : TextureScroller({0.f, -1.f}) {}
    static void reflect(eng::TypeRegistry& types) { reflectAs<WaterAnimation>(types, "WaterAnimation"); }
};
