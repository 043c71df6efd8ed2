#pragma once

#include "services/PingCheck.hpp"

// The same connectivity check under a second name, with an instance of its own.
class CheckInternetConnectivity_Tal : public PingCheck<CheckInternetConnectivity_Tal> {
public:
    static void reflect(eng::TypeRegistry& types) { reflectAs(types, "CheckInternetConnectivity_Tal"); }
};
