#pragma once

#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace eng { class TypeRegistry; }

// The effects that tell the player's ride, switched each frame from what the vehicle does; they
// are only drawn and heard, the ride never reads them back.
// - `dust` (with the `dustSound` loop) behind the rear wheel while it rolls faster than
//   `dustSpeed` on loose ground: a terrain (not a bridge or ramp on it, nor under one of the road
//   pieces drawn with `pavedTexture`, flat boxes of the scene found once) where its earth and
//   sand paint (`dustyLayers`, the weight of each of its four paint layers) and, in a look whose
//   ground cover is sand, the cover itself (`dustyGroundCover`, by the look's index) show.
// - `vapourLeft` / `vapourRight` off the wing tips while the vehicle flies faster than
//   `vapourSpeed`.
// - a burst of `splash` when the vehicle meets water, with `splashSound`'s clip played once at
//   the contact (taken at once, so the level's silencing of the vehicle right after does not cut
//   it off); this component comes before the one that fails the level on the vehicle.
// - a burst of `sparks` when the rider is thrown off (the rider's crash sound goes with it).
class RideEffects : public eng::Component {
public:
    eng::ComponentRef<eng::ParticleSystem> dust;
    eng::ComponentRef<eng::AudioSource> dustSound;
    eng::ComponentRef<eng::ParticleSystem> vapourLeft, vapourRight;
    eng::ComponentRef<eng::ParticleSystem> splash;
    eng::ComponentRef<eng::AudioSource> splashSound;
    eng::ComponentRef<eng::ParticleSystem> sparks;

    float dustSpeed = 12.f;   // km/h
    float vapourSpeed = 30.f; // metres per second
    eng::Vec4 dustyLayers{0.f, 1.f, 0.f, 1.f};
    std::vector<float> dustyGroundCover{0.f, 1.f, 0.f};
    std::string pavedTexture = "textures/road.png";

    void update() override;
    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

    // How loose the ground under `point` is, 0 (grass, rock, a road, nothing) to 1 (earth, sand).
    float looseGroundAt(eng::Vec3 point) const;

private:
    bool paved(eng::Vec3 point);

    bool wasCrashed_ = false;
    bool roadsFound_ = false;
    std::vector<eng::ObjectRef> roads_; // the road pieces' boxes
};
