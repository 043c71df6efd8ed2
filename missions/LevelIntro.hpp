#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/looks/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace eng { class TypeRegistry; }

// The opening shot of an objective level: shows the intro camera and objects for `delay`
// seconds, then starts the objective list and removes itself, so it plays once.
class LevelIntro : public eng::Component {
public:
    eng::ComponentRef<eng::Camera> Cam;
    std::vector<eng::ObjectRef> ToEnable; // shown only during the intro
    eng::ObjectRef CamDummie;
    bool DontRotate = false; // the intro camera takes CamDummie's orientation
    float delay = 3.f;       // seconds of game time

    void EndIt();

    void onEnable() override;
    static void reflect(eng::TypeRegistry& types);
};
