/*
 * Adds the flight kit's components to a type registry. Each type gets a text name, and each listed
 * field ties a text name to a member pointer, so the registry can reach members by name.
 */
#include "engine/kits/flight/register_flight_kit.hpp"

#include "engine/kits/flight/flight_controller.hpp"
#include "engine/kits/flight/flight_follow_camera.hpp"
#include "engine/kits/flight/look_at.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

// The text names are separate from the C++ ones: renaming a member leaves its registered name as
// it was, and changing the text breaks whatever looks it up by the old name.
void registerFlightKit(TypeRegistry& types) {
    // FlightController::onEnable sets engineForce, engineStarted, landing, landingDelay and
    // heading_ afresh, so values given to them earlier do not last. The speeds, rates and limits
    // keep theirs.
    types.add<FlightController>("FlightController")
        .field("engineForce", &FlightController::engineForce)
        .field("boost", &FlightController::boost)
        .field("engineStarted", &FlightController::engineStarted)
        .field("landing", &FlightController::landing)
        .field("landingDelay", &FlightController::landingDelay)
        .field("controlPanel", &FlightController::controlPanel)
        .field("cruiseSpeed", &FlightController::cruiseSpeed)
        .field("boostMultiplier", &FlightController::boostMultiplier)
        .field("turnRate", &FlightController::turnRate)
        .field("climbRate", &FlightController::climbRate)
        .field("maxVerticalSpeed", &FlightController::maxVerticalSpeed)
        .field("bankAngle", &FlightController::bankAngle)
        .field("response", &FlightController::response)
        .field("takeOffHeight", &FlightController::takeOffHeight)
        .field("heading", &FlightController::heading_);
    types.add<LookAt>("LookAt").field("target", &LookAt::target);
    types.add<FlightFollowCamera>("FlightFollowCamera")
        .field("target", &FlightFollowCamera::target)
        .field("distance", &FlightFollowCamera::distance)
        .field("height", &FlightFollowCamera::height)
        .field("lookHeight", &FlightFollowCamera::lookHeight)
        .field("positionDamping", &FlightFollowCamera::positionDamping)
        .field("rotationDamping", &FlightFollowCamera::rotationDamping);
}

} // namespace eng
