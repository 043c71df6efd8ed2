/*
 * Connects a component to its object and engine, and pairs its enable and disable hooks. The two
 * deliver functions share enableDelivered_, so onEnable and onDisable alternate however often
 * either is requested. Timed calls and routines are handed to the engine together with the
 * component they belong to.
 */
#include "engine/scene/component.hpp"

#include "engine/engine.hpp"
#include "step_lists.hpp"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
Log& Component::log() const { return engine().log(); }
const std::string& Component::typeName() const { return type_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new value is already stored, so it counts later even if no hook runs now.
    if (!object_->inWorld() || destroyed_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled) deliverEnable();
    else deliverDisable();
}

void Component::deliverEnable() {
    if (enableDelivered_) return;
    // Set before the hook runs, so that an onEnable which disables its own component still gets
    // its onDisable.
    enableDelivered_ = true;
    stateChanged();
    onEnable();
}

void Component::deliverDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    stateChanged();
    onDisable();
}

void Component::stateChanged() { engine().stepLists().stateChanged(*this); }

void Component::invoke(std::string_view operation, float seconds) {
    engine().scheduleCall(*this, std::string(operation), seconds);
}

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { engine().stopRoutines(*this); }

void Component::reportMissing(std::string_view field) const {
    // emplace fails for a known pair of component and field, so a field missed in every step is
    // logged once.
    if (!engine().reportedMissing_.emplace(sequence_, std::string(field)).second) return;
    log().error(typeName() + "." + std::string(field) + " is not set on " + object_->path());
}

} // namespace eng
