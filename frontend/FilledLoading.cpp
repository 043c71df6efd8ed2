/*
 * Puts the time scale back to 1 before filling, because LoadingFill advances by game time.
 */
#include "frontend/FilledLoading.hpp"

#include "engine/engine.hpp"

void FilledLoading::start() { engine().time().setTimeScale(1.f); }

void FilledLoading::reflect(eng::TypeRegistry& types) {
    auto type = types.add<FilledLoading>("FilledLoading");
    reflectFields(type);
}
