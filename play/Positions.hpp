#pragma once

#include "engine/scene/field_codec.hpp"

// A start point: the position and rotation of `playerposition`.
struct Positions {
    eng::ObjectRef playerposition;

    static void describe(eng::RecordFields<Positions>& fields) { fields.field("playerposition", &Positions::playerposition); }
};
