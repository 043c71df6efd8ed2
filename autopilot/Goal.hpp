#pragma once

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

namespace skyshift {

// Where the autopilot is heading and how it should arrive.
struct Goal {
    enum class Arrival {
        None,   // nothing to head for: stand still
        Pass,   // ride or fly through it (a checkpoint, a ring, a coin, a waypoint)
        Stop,   // stop inside it and wait (a passenger zone fills while the rider stays)
        Follow, // keep a little behind it (the thief)
    };
    Arrival arrival = Arrival::None;
    eng::Vec3 point{0.f};   // world metres
    eng::ObjectRef object;  // what the point belongs to
    std::string what;       // for the log: "checkpoint", "passenger zone", "waypoint", ...
    float speedCap = 1e9f;  // metres per second the course allows here (corners ahead)
    float followSpeed = 0.f; // metres per second of what is followed

    bool operator==(const Goal& other) const { return arrival == other.arrival && object == other.object && what == other.what; }
};

} // namespace skyshift
