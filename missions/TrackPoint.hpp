#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/ui.hpp"

namespace eng { class TypeRegistry; }

// A racer's tracker: projects the racer onto its current segment of the course, moves its
// active waypoint on (or back) at the segment's ends, reports to the rank manager, and for the
// player shows the wrong-way sign. It counts the racer's finish-line crossings: the one that
// ends the level's last lap tells the rank manager that the racer has finished.
class TrackPoint : public eng::Component {
public:
    static constexpr float kReachDistance = 0.1f; // metres from a segment end that count as there
    // The sign shows while the racer heads more than this many degrees off the course, either side.
    static constexpr float kWrongWayAngle = 90.f;

    bool ShowLine = false;
    eng::ObjectRef trackPoint; // the projected point, made at start
    int activeWaypointIndex = 0;
    eng::ComponentRef<eng::Text> wrongWayText;
    eng::Vec3 lineStart{0.f};
    eng::Vec3 lineEnd{0.f};
    float distanceToEndPoint = 0.f;
    float distanceToStartPoint = 0.f;
    int finishCrossings = 0; // finish lines crossed so far

    void SetPosition();
    void SetActiveWaypoint();

    // The point of the segment lineStart-lineEnd the racer at `racer` projects onto: clamped to
    // the segment across the ground, unclamped in height.
    static eng::Vec3 project(eng::Vec3 racer, eng::Vec3 lineStart, eng::Vec3 lineEnd);
    static bool wrongWay(float courseYaw, float racerYaw);
    // a - b in degrees, wrapped to (-180, 180].
    static float headingDifference(float a, float b);

    void start() override;
    void update() override;
    void onTriggerEnter(eng::GameObject& other) override;
    static void reflect(eng::TypeRegistry& types);

private:
    void showWrongWay();
};
