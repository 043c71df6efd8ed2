#pragma once

#include "frontend/LoadingFill.hpp"

// The loading fill that also sets the time scale back to 1 when it first starts.
class FilledLoading : public LoadingFill {
public:
    FilledLoading() : LoadingFill(20.f / 200.f) {}

    void start() override;

    static void reflect(eng::TypeRegistry& types);
};
