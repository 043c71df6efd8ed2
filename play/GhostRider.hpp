#pragma once

#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "play/GhostTrack.hpp"

namespace eng { class TypeRegistry; }
class CounterUp;

// Set by the program for an --autopilot run: its completed rides are kept as the levels' "how it
// is done" ghosts, the fastest of them, which the player may pick instead of their own best.
struct AutopilotGhosts {};

// Races the player against the best ride of the career level: records the player's vehicle on
// the rider's clock (30 samples a second, a comparison on the frames between), keeps the track
// when the complete screen reports a new best, and at the next attempt shows it as a
// see-through vehicle in step with the clock. The ghost is looks only: no body, no collider and
// no component that reacts, so it never touches, triggers or costs the physics anything.
class GhostRider : public eng::Component {
public:
    static GhostRider* instance;
    float opacity = 0.35f; // of the ghost's looks, 0 invisible .. 1 solid

    // The complete screen's call: keeps this ride as the level's ghost when `newBest` (or when
    // the level has no ghost file yet). The player's own rides count, those recorded as a
    // replay, and an autopilot's as its own ghost when faster than the one kept; a replay's not.
    void KeepRide(int level, float seconds, bool newBest);
    bool showsGhost() const { return ghost_.has_value(); }
    const GhostTrack& ride() const { return ride_; } // this ride's track so far

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    static void reflect(eng::TypeRegistry& types);

private:
    struct WingPivot {
        eng::ObjectRef object;
        eng::Quat folded, open;
    };
    bool findVehicle();
    void record(float clock);
    void loadGhost(eng::GameObject& vehicle, bool autopilot);
    void buildGhost(eng::GameObject& vehicle);
    eng::GameObject* copyLooks(eng::GameObject& source, eng::GameObject* parent, const std::vector<eng::GameObject*>& skipped);
    void placeGhost(float clock);

    int level_ = 0; // the career level ridden, 0 in free ride
    bool begun_ = false; // the vehicle was found: the ride is recorded from then on
    eng::ObjectRef vehicle_;
    eng::ComponentRef<CounterUp> clock_;
    eng::ObjectRef wingLeft_; // the player's, whose flap tells the wing opening
    GhostTrack ride_;
    float nextSample_ = 0.f;
    bool recording_ = false;
    std::optional<GhostTrack> ghost_;
    eng::ObjectRef ghostRoot_, ghostBody_, ghostWings_;
    std::vector<WingPivot> ghostPivots_;
};
