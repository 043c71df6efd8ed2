#pragma once

#include "services/PingCheck.hpp"

// The connectivity check other components call (see PingCheck).
class CheckInternetPing_VK : public PingCheck<CheckInternetPing_VK> {
public:
    static void reflect(eng::TypeRegistry& types) { reflectAs(types, "CheckInternetPing_VK"); }
};
