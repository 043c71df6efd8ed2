#pragma once

namespace eng {

class TypeRegistry;

// Registers MotorbikeController, RiderAnimation and BikeFollowCamera with their scene fields
// and operations.
void registerMotorbikeKit(TypeRegistry& types);

} // namespace eng
