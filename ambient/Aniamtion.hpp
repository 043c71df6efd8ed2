#pragma once

#include "ambient/TextureScroller.hpp"

// Scrolls a texture sideways: offset (t × scrollSpeed, 0).
class Aniamtion : public TextureScroller {
public:
    Aniamtion() : TextureScroller({1.f, 0.f}) {}
    static void reflect(eng::TypeRegistry& types) { reflectAs<Aniamtion>(types, "Aniamtion"); }
};
