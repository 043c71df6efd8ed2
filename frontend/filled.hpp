#pragma once

#include "frontend/LoadingFill.hpp"

// The faster loading fill; it leaves the time scale alone, so it stands still at 0.
class filled : public LoadingFill {
public:
    filled() : LoadingFill(60.f / 100.f) {}

    static void reflect(eng::TypeRegistry& types);
};
