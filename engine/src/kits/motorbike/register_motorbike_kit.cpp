/*
 * Registers the motorbike kit's component types with a TypeRegistry, tying string names to
 * pointers to their members and methods. Data members go in as fields and methods as ops, and
 * nothing is created or run here beyond the registration itself. At run time RiderAnimation looks
 * for a MotorbikeController on its own game object, reads the top speed, steering and grounded
 * state from it, and switches its controls off in a crash. The values registered for one type can
 * therefore change how another behaves.
 */
#include "engine/kits/motorbike/register_motorbike_kit.hpp"

#include "engine/kits/motorbike/bike_follow_camera.hpp"
#include "engine/kits/motorbike/motorbike_controller.hpp"
#include "engine/kits/motorbike/rider_animation.hpp"
#include "engine/type_registry.hpp"

namespace eng {

// The registry is passed in by reference and filled in place. The three chains do not use each
// other's results, so their order carries no dependency within this function.
void registerMotorbikeKit(TypeRegistry& types) {
    // The string and the member name are separate, so grounded_ and lean_ appear as "grounded" and
    // "lean". topSpeed is in km/h, because RiderAnimation divides a km/h speed by it: 50 km/h
    // against a topSpeed of 100 gives a share of 0.5.
    types.add<MotorbikeController>("MotorbikeController")
        .field("forwardThrottle", &MotorbikeController::forwardThrottle)
        .field("reverseThrottle", &MotorbikeController::reverseThrottle)
        .field("steerInput", &MotorbikeController::steerInput)
        .field("readPlayerInput", &MotorbikeController::readPlayerInput)
        .field("topSpeed", &MotorbikeController::topSpeed)
        .field("acceleration", &MotorbikeController::acceleration)
        .field("brakeDeceleration", &MotorbikeController::brakeDeceleration)
        .field("reverseTopSpeed", &MotorbikeController::reverseTopSpeed)
        .field("reverseAcceleration", &MotorbikeController::reverseAcceleration)
        .field("coastDeceleration", &MotorbikeController::coastDeceleration)
        .field("handling", &MotorbikeController::handling)
        .field("maxLeanAngle", &MotorbikeController::maxLeanAngle)
        .field("leanResponse", &MotorbikeController::leanResponse)
        .field("lateralGrip", &MotorbikeController::lateralGrip)
        .field("frontWheel", &MotorbikeController::frontWheel)
        .field("rearWheel", &MotorbikeController::rearWheel)
        .field("wheelRadius", &MotorbikeController::wheelRadius)
        .field("suspensionLength", &MotorbikeController::suspensionLength)
        .field("suspensionFrequency", &MotorbikeController::suspensionFrequency)
        .field("suspensionDamping", &MotorbikeController::suspensionDamping)
        .field("engineSound", &MotorbikeController::engineSound)
        .field("revSound", &MotorbikeController::revSound)
        .field("idlePitch", &MotorbikeController::idlePitch)
        .field("maxPitch", &MotorbikeController::maxPitch)
        .field("idleVolume", &MotorbikeController::idleVolume)
        .field("maxVolume", &MotorbikeController::maxVolume)
        .field("grounded", &MotorbikeController::grounded_)
        .field("lean", &MotorbikeController::lean_);

    // crashSpeed and footDownSpeed are compared with a speed in km/h, while probeLookAhead is
    // multiplied by metres per second: at 36 km/h a value of 0.2 adds 2 metres to probeReach.
    // LandingSwitch copies landingGrace into crashSuspension, which update counts down, and no
    // crash is tested for until it runs out. Without a torso no body part is posed.
    types.add<RiderAnimation>("RiderAnimation")
        .field("animator", &RiderAnimation::animator)
        .field("rider", &RiderAnimation::rider)
        .field("crashSound", &RiderAnimation::crashSound)
        .field("flying", &RiderAnimation::flying)
        .field("crashed", &RiderAnimation::crashed)
        .field("crashSuspension", &RiderAnimation::crashSuspension)
        .field("crashSpeed", &RiderAnimation::crashSpeed)
        .field("probeHeight", &RiderAnimation::probeHeight)
        .field("probeRadius", &RiderAnimation::probeRadius)
        .field("probeReach", &RiderAnimation::probeReach)
        .field("probeLookAhead", &RiderAnimation::probeLookAhead)
        .field("landingGrace", &RiderAnimation::landingGrace)
        .field("passThroughLayers", &RiderAnimation::passThroughLayers)
        .field("torso", &RiderAnimation::torso)
        .field("head", &RiderAnimation::head)
        .field("armLeft", &RiderAnimation::armLeft)
        .field("armRight", &RiderAnimation::armRight)
        .field("legLeft", &RiderAnimation::legLeft)
        .field("legRight", &RiderAnimation::legRight)
        .field("tuckAngle", &RiderAnimation::tuckAngle)
        .field("turnLean", &RiderAnimation::turnLean)
        .field("flightTrail", &RiderAnimation::flightTrail)
        .field("footDownSpeed", &RiderAnimation::footDownSpeed)
        .op("LandingSwitch", &RiderAnimation::LandingSwitch);

    // viewMode is registered as plain data alongside the NextView and SetViewMode ops, so the
    // registry holds both the stored mode and the methods under separate names.
    types.add<BikeFollowCamera>("BikeFollowCamera")
        .field("target", &BikeFollowCamera::target)
        .field("viewMode", &BikeFollowCamera::viewMode)
        .field("distance", &BikeFollowCamera::distance)
        .field("height", &BikeFollowCamera::height)
        .field("closeDistance", &BikeFollowCamera::closeDistance)
        .field("closeHeight", &BikeFollowCamera::closeHeight)
        .field("topDistance", &BikeFollowCamera::topDistance)
        .field("topHeight", &BikeFollowCamera::topHeight)
        .field("lookHeight", &BikeFollowCamera::lookHeight)
        .field("positionDamping", &BikeFollowCamera::positionDamping)
        .field("rotationDamping", &BikeFollowCamera::rotationDamping)
        .op("NextView", &BikeFollowCamera::NextView)
        .op("SetViewMode", &BikeFollowCamera::SetViewMode);
}

} // namespace eng
