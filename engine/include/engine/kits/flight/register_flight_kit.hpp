#pragma once

namespace eng {

class TypeRegistry;

// Registers FlightController, LookAt and FlightFollowCamera with their scene fields.
void registerFlightKit(TypeRegistry& types);

} // namespace eng
