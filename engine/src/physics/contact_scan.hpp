#pragma once

#include "contact_tracker.hpp"

class btCollisionWorld;

namespace eng::physics_detail {

class SceneMirror;

// The contacts Bullet's last step left between solid colliders, and the present overlaps of
// every trigger, by collider pair.
StepContacts scanContacts(btCollisionWorld& world, SceneMirror& mirror);

} // namespace eng::physics_detail
